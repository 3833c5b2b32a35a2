// The named-resource table: lookup by hash, image lookup by display scale, pixel sizes and the default state.
#include "EmbeddedResources.h"

#include <HalvaneResources.h>
#include <gtest/gtest.h>

#include <set>

namespace
{
// Every identifier of the table; the pictures among them with their pixel sizes (0 x 0: not a picture).
struct TableEntry
{
    const char* identifier;
    int width;
    int height;
};

// Its length must equal the generated list's size, which the table test checks, so these rows
// cover every resource.
const std::vector<TableEntry> table{
    { "halvane_background_png", 1000, 429 },
    { "halvane_background2x_png", 2000, 858 },
    { "eq_overlay_png", 286, 105 },
    { "eq_overlay2x_png", 572, 210 },
    { "cursor_q_png", 18, 26 },
    { "cursor_q2x_png", 36, 52 },
    { "highpass_png", 22, 11 },
    { "highpass2x_png", 44, 22 },
    { "lowshelf_png", 22, 11 },
    { "lowshelf2x_png", 44, 22 },
    { "peak_png", 22, 11 },
    { "peak2x_png", 44, 22 },
    { "highshelf_png", 22, 11 },
    { "highshelf2x_png", 44, 22 },
    { "lowpass_png", 22, 11 },
    { "lowpass2x_png", 44, 22 },
    { "preset_overlay_png", 322, 394 },
    { "preset_overlay2x_png", 644, 788 },
    { "icon_png", 1024, 1024 },
    { "ios_background2x_png", 2048, 670 },
    { "FuturaMedium_ttf", 0, 0 },
    { "FuturaCondensedMedium_ttf", 0, 0 },
    { "Nice_Hall_drp", 0, 0 },
};

// Decodes the embedded bytes with ImageFileFormat::loadFrom, which works out the picture format
// from the data.
juce::Image decode (const char* identifier)
{
    int size = 0;
    const auto* data = findEmbeddedResource (identifier, size);
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

// The hash is h × 31 + b over the bytes, taken as signed chars and wrapping in 32 bits: "ab" gives
// 97 × 31 + 98 = 3105; an empty identifier and a null one both give 0.
TEST (EmbeddedResources, HashTakesEachByteAsSigned)
{
    const std::vector<std::pair<const char*, juce::uint32>> cases{
        { "peak_png", 0xfcefcac9u },
        { "a", 97u },
        { "ab", 97u * 31u + 98u },
        { "\xe9", 0xffffffe9u },                         // 0xe9 counts as -23
        { "\xc3\xa9", 0xffffffc3u * 31u + 0xffffffa9u }, // UTF-8 "é": -61, then -87
        { "", 0u },
        { nullptr, 0u },
    };

    for (const auto& [identifier, hash] : cases)
        EXPECT_EQ (hashResourceIdentifier (identifier), hash) << (identifier == nullptr ? "null" : identifier);
}

// The lookup must return the same pointer and size as the generated getNamedResource, and no two
// identifiers may share a hash, since the lookup compares hashes only.
TEST (EmbeddedResources, TableHoldsExactlyTheNamedResourcesWithDistinctHashes)
{
    ASSERT_EQ (HalvaneResources::namedResourceListSize, (int) table.size());
    std::set<juce::uint32> hashes;

    for (const auto& entry : table)
    {
        // Starting at -1 means that a lookup which never writes the size fails EXPECT_GT.
        int size = -1;
        const auto* data = findEmbeddedResource (entry.identifier, size);
        int expectedSize = 0;
        EXPECT_EQ (data, HalvaneResources::getNamedResource (entry.identifier, expectedSize)) << entry.identifier;
        EXPECT_GT (size, 0) << entry.identifier;
        EXPECT_EQ (size, expectedSize) << entry.identifier;
        hashes.insert (hashResourceIdentifier (entry.identifier));
    }

    // The set collapses equal hashes, so any collision leaves it smaller than the table.
    EXPECT_EQ (hashes.size(), table.size());
}

TEST (EmbeddedResources, AMissingIdentifierGivesNullAndSizeZero)
{
    // Covers null, empty, an identifier with no such entry, a different separator and a trailing
    // space; size starts at 123 so the reset to 0 is observable.
    for (const auto* identifier : { (const char*) nullptr, "", "ios_background_png", "peak.png", "peak_png " })
    {
        int size = 123;
        EXPECT_EQ (findEmbeddedResource (identifier, size), nullptr) << (identifier == nullptr ? "null" : identifier);
        EXPECT_EQ (size, 0);
    }
}

TEST (EmbeddedResources, TheHashAloneSelects)
{
    // Raising one byte by 1 and lowering the next by 31 keeps h * 31 + b: "ng" and "oH" hash alike.
    ASSERT_EQ (hashResourceIdentifier ("peak_poH"), hashResourceIdentifier ("peak_png"));
    // 'n', 'g' = 110, 103 and 'o', 'H' = 111, 72 give 110 × 31 + 103 = 3513 = 111 × 31 + 72, so
    // the lookup returns the peak picture for both names.
    int size = 0, peakSize = 0;
    EXPECT_EQ (findEmbeddedResource ("peak_poH", size), findEmbeddedResource ("peak_png", peakSize));
    EXPECT_EQ (size, peakSize);
}

TEST (EmbeddedResources, PicturesHaveTheirPixelSizes)
{
    for (const auto& entry : table)
    {
        if (entry.width == 0)
            continue;

        // Rows with width 0 were skipped above, so only pictures reach the decoder.
        const auto image = decode (entry.identifier);
        ASSERT_TRUE (image.isValid()) << entry.identifier;
        EXPECT_EQ (image.getWidth(), entry.width) << entry.identifier;
        EXPECT_EQ (image.getHeight(), entry.height) << entry.identifier;
    }
}

TEST (EmbeddedResources, EveryDoubleResolutionPictureIsExactlyTwiceItsPartner)
{
    int pairs = 0;

    for (int i = 0; i < HalvaneResources::namedResourceListSize; ++i)
    {
        const juce::String identifier (HalvaneResources::namedResourceList[i]);

        if (!identifier.endsWith ("2x_png"))
            continue;

        // Drops "2x_png" and appends "_png": "peak2x_png" becomes "peak_png".
        const auto partner = identifier.dropLastCharacters (6) + "_png";
        int size = 0;

        if (findEmbeddedResource (partner.toRawUTF8(), size) == nullptr)
            continue; // a picture made only at double resolution

        const auto single = decode (partner.toRawUTF8());
        const auto doubled = decode (identifier.toRawUTF8());
        EXPECT_EQ (doubled.getWidth(), 2 * single.getWidth()) << identifier;
        EXPECT_EQ (doubled.getHeight(), 2 * single.getHeight()) << identifier;
        ++pairs;
    }

    // The table holds ten double-resolution pictures; the iOS background has no partner, which
    // leaves 9.
    EXPECT_EQ (pairs, 9);
}

TEST (EmbeddedResources, ImageResolutionFollowsTheScale)
{
    // A scale above 1, even 1.25, picks the double-resolution picture; 1 and below pick the normal
    // one.
    const std::vector<std::tuple<const char*, double, int, int>> cases{
        { "eq_overlay", 2.0, 572, 210 }, { "eq_overlay", 1.0, 286, 105 },      { "eq_overlay", 1.25, 572, 210 },
        { "eq_overlay", 0.5, 286, 105 }, { "ios_background", 2.0, 2048, 670 }, { "halvane_background", 1.5, 2000, 858 },
    };

    for (const auto& [name, scale, width, height] : cases)
    {
        const auto image = loadEmbeddedImage (name, scale);
        EXPECT_EQ (image.getWidth(), width) << name << " at " << scale;
        EXPECT_EQ (image.getHeight(), height) << name << " at " << scale;
    }

    EXPECT_FALSE (loadEmbeddedImage ("ios_background", 1.0).isValid()); // it has no normal-resolution picture
    EXPECT_FALSE (loadEmbeddedImage ("no_such_picture", 2.0).isValid());
}

TEST (EmbeddedResources, RepeatedLoadsShareOneDecodedImage)
{
    const auto first = loadEmbeddedImage ("peak", 1.0);
    const auto second = loadEmbeddedImage ("peak", 1.0);
    ASSERT_TRUE (first.isValid());
    // Equal pixel-data pointers show that the second load reused the first decoded image instead
    // of decoding again.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (EmbeddedResources, TheOneArgumentLoadUsesTheMainDisplayScale)
{
    const auto scale = getMainDisplayScale();
    EXPECT_GT (scale, 0.0f);
    // A display scale above 1 selects the 36-pixel-wide double-resolution cursor; otherwise the
    // 18-pixel one.
    EXPECT_EQ (loadEmbeddedImage ("cursor_q").getWidth(), scale > 1.0f ? 36 : 18);
}

TEST (EmbeddedResources, DefaultStateIsTheLegacyChunkOfTheFactorySound)
{
    int size = 0;
    const auto* data = static_cast<const char*> (findEmbeddedResource ("Nice_Hall_drp", size));
    // 108 bytes = 26 floats × 4 bytes + one 4-byte int.
    ASSERT_EQ (size, 108);

    // false: the stream reads the resource bytes in place instead of keeping its own copy.
    juce::MemoryInputStream chunk (data, (size_t) size, false);
    std::array<float, 26> values{};

    for (auto& value : values)
        value = chunk.readFloat(); // little-endian

    EXPECT_EQ (chunk.readInt(), 0); // EQ page

    for (const auto value : values)
    {
        EXPECT_GE (value, 0.0f);
        EXPECT_LE (value, 1.0f);
    }

    const std::vector<std::pair<size_t, float>> spotChecks{
        { 0, 0.06658865f },  { 2, 0.5f },        { 11, 0.07196794f }, { 17, 0.5f },
        { 19, 0.89999986f }, { 20, 0.7200002f }, { 22, 0.81757796f }, { 25, 0.0f },
    };

    // Exact float equality: each expected value is written as the stored float, not as a rounded
    // figure.
    for (const auto& [index, value] : spotChecks)
        EXPECT_EQ (values[index], value) << "parameter " << index;
}
