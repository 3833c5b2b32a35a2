// Any bytes offered as a preset file to import: the check accepts exactly the two forms, the state it hands on is
// the body (header stripped) or the whole raw state, a header put back in front gives the file again, and the
// state restores with every parameter in range.
#include "FuzzTarget.h"
#include "FuzzedProcessor.h"
#include "PresetLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto kind = PresetFile::check (data, size);
    const auto state = PresetLibrary::checkPresetData (data, (int) size);

    if ((state != nullptr) != (kind != PresetFile::Kind::rejected))
        std::abort();
    if (state == nullptr)
        return 0;

    if (kind == PresetFile::Kind::headerless)
    {
        if (size != PresetFile::expectedRawSize || state->getSize() != size ||
            std::memcmp (state->getData(), data, size) != 0)
            std::abort();
    }
    else
    {
        if (state->getSize() != size - PresetFile::headerSize ||
            std::memcmp (state->getData(), data + PresetFile::headerSize, state->getSize()) != 0)
            std::abort();

        // The version word is never compared when reading, so only it may differ from the file.
        auto file = *state;
        PresetLibrary::addFileHeader (file);
        constexpr std::size_t versionOffset = 8;
        constexpr std::size_t versionSize = 4;
        if (file.getSize() != size || std::memcmp (file.getData(), data, versionOffset) != 0 ||
            std::memcmp (file.begin() + versionOffset + versionSize, data + versionOffset + versionSize,
                         size - versionOffset - versionSize) != 0)
            std::abort();
    }

    auto& processor = fuzzedProcessor();
    processor.restoreState (state->getData(), (int) state->getSize(), true);
    requireParametersInRange (processor);
    return 0;
}
