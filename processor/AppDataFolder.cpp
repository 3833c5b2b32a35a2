/*
 * Finds the product's factory and user data folders and reads files from them, refusing files that
 * are too large or change size while being read. Writes go to a hidden sibling temporary file that
 * then replaces the target, creating any missing subfolders on the way. Folder listings are sorted
 * in a fixed case-insensitive order. Outside Windows, entries whose names are not well-formed
 * UTF-8 are skipped before JUCE turns them into text.
 */
#include "AppDataFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char* companyFolderName = "Ostbrunna";
constexpr const char* pathIsFileMessage = "Invalid path (pathname is file)\n";

juce::File productFolderIn (juce::File::SpecialLocationType location, const juce::String& productName)
{
    return juce::File::getSpecialLocation (location).getChildFile (companyFolderName).getChildFile (productName);
}

juce::File platformUserRoot (const juce::String& productName)
{
#if JUCE_WINDOWS
    return productFolderIn (juce::File::commonApplicationDataDirectory, productName);
#else
    // The common folder (/opt on Linux) is not writable by the user who saves presets.
    return productFolderIn (juce::File::userApplicationDataDirectory, productName);
#endif
}

juce::File factoryRootOverride (const juce::File& fallback)
{
    // A relative value is resolved against the current working directory; an unset or empty
    // variable keeps the default factory folder.
    const auto value = juce::SystemStats::getEnvironmentVariable (AppDataFolder::factoryRootVariable, {});
    if (value.isEmpty())
        return fallback;

    return juce::File::getCurrentWorkingDirectory().getChildFile (value);
}
} // namespace

AppDataFolder::AppDataFolder (const juce::String& name)
    : base (productFolderIn (juce::File::commonApplicationDataDirectory, name))
    , userRoot (platformUserRoot (name))
    , factoryRoot (factoryRootOverride (base))
    , productName (name)
{
}

// The given factory folder also serves as the base, and no environment override is applied.
AppDataFolder::AppDataFolder (const juce::String& name, const juce::File& factory, const juce::File& user)
    : base (factory)
    , userRoot (user)
    , factoryRoot (factory)
    , productName (name)
{
}

std::unique_ptr<juce::MemoryBlock> AppDataFolder::readFile (const juce::String& path) const
{
    // Only the user folder is read here, up to maxReadBytes.
    return readWholeFile (userRoot.getChildFile (path), maxReadBytes);
}

bool AppDataFolder::existsAt (const juce::File& root, const juce::String& path, juce::File& resolved)
{
    // resolved is set even when the file is missing, so callers get the path they would have used.
    resolved = root.getChildFile (path);
    return resolved.exists();
}

bool AppDataFolder::userFileExists (const juce::String& path, juce::File& resolved) const
{
    return existsAt (userRoot, path, resolved);
}

bool AppDataFolder::factoryFileExists (const juce::String& path, juce::File& resolved) const
{
    return existsAt (factoryRoot, path, resolved);
}

bool AppDataFolder::writeFile (const juce::String& subFolderPath, const juce::String& fileName,
                               const juce::MemoryBlock& data) const
{
    // An empty subFolderPath writes straight into the user folder.
    auto folder = userRoot;

    if (subFolderPath.isNotEmpty())
    {
        for (const auto& component : juce::StringArray::fromTokens (subFolderPath, "/", {}))
        {
            folder = folder.getChildFile (component);

            // If any component of the path is an existing file, nothing is created below it and
            // the write fails.
            if (folder.existsAsFile())
            {
                std::fputs (pathIsFileMessage, stdout);
                std::fflush (stdout);
                return false;
            }

            if (!folder.exists())
                folder.createDirectory();
        }
    }

    return replaceFileWithData (folder.getChildFile (fileName), data);
}

std::unique_ptr<juce::MemoryBlock> AppDataFolder::readWholeFile (const juce::File& file, juce::int64 maxBytes)
{
    if (!file.existsAsFile())
        return nullptr;

    const auto expectedSize = file.getSize();
    // A file larger than maxBytes is refused before it is opened.
    if (expectedSize > maxBytes)
        return nullptr;

    juce::FileInputStream in (file);
    if (!in.openedOk())
        return nullptr;

    // Asking for one byte more than allowed shows a file that grew after its size was taken.
    auto block = std::make_unique<juce::MemoryBlock>();
    // With maxBytes 100 and a file measured at 100 bytes that has grown to 150, 101 bytes come
    // back; that differs from 100, so the block is dropped.
    const auto bytesRead = (juce::int64) in.readIntoMemoryBlock (*block, (ssize_t) maxBytes + 1);

    if (bytesRead != expectedSize || bytesRead > maxBytes)
        return nullptr;

    return block;
}

bool AppDataFolder::replaceFileWithData (const juce::File& target, const juce::MemoryBlock& data)
{
    // A default File or a directory target is refused before any temporary file is made.
    if (target == juce::File() || target.isDirectory())
        return false;

    // A name that no preset listing matches, so a half-written file never shows up as a preset.
    const auto temporary = target.getSiblingFile ("." + target.getFileName() + ".tmp");

    bool written = false;
    {
        juce::FileOutputStream out (temporary);

        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
        {
            written = out.write (data.getData(), data.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    // The size is checked on disk as well as through the stream status, so a short write is caught
    // before it replaces the target.
    written = written && temporary.getSize() == (juce::int64) data.getSize();

    // If the write or the replacement fails, the temporary file is deleted and the target keeps
    // its old contents.
    if (written && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
}

bool isWellFormedUtf8 (const char* text, size_t size) noexcept
{
    const auto byteAt = [text] (size_t i) { return (juce::uint8) text[i]; };

    for (size_t i = 0; i < size;)
    {
        const auto lead = byteAt (i);
        // A zero byte is refused anywhere in the name, not only as a terminator.
        if (lead == 0)
            return false;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The well-formed sequences: no overlong forms (whose value JUCE's decoder takes for the terminator), no
        // surrogates, nothing above U+10FFFF.
        const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                              : lead >= 0xe0 && lead <= 0xef ? 3
                              : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                             : 0;
        // A stray continuation byte or a lead of 0xc0, 0xc1 or above 0xf4 gets length 0; a
        // sequence cut short by the end of the name is also refused.
        if (length == 0 || i + length > size)
            return false;

        const auto second = byteAt (i + 1);
        // The second byte's range excludes overlong forms, surrogates and code points above
        // U+10FFFF. E0 80 80 fails because 0x80 is below 0xa0, while C3 A9 passes because 0xa9
        // lies within 0x80–0xbf.
        const auto low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
        const auto high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
        if (second < low || second > high)
            return false;

        // Any third and fourth bytes must be plain continuation bytes, with top bits 10.
        for (size_t k = 2; k < length; ++k)
            if ((byteAt (i + k) & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

namespace
{
/** The direct entries of folder of one kind whose names match wildcard. JUCE's own listing turns every name into
    text, and its text constructor writes past its buffer on a name that is not well-formed UTF-8 (any bytes are a
    valid file name on Linux): such names are skipped here unread. Windows names are UTF-16 and always convert. */
juce::Array<juce::File> childrenOf (const juce::File& folder, int kind, const juce::String& wildcard)
{
#if JUCE_WINDOWS
    return folder.findChildFiles (kind, false, wildcard);
#else
    juce::Array<juce::File> found;
    std::error_code error;

    // On a listing error the loop stops and returns whatever was found so far, without reporting
    // the error.
    for (std::filesystem::directory_iterator entry (folder.getFullPathName().toStdString(), error), end;
         !error && entry != end; entry.increment (error))
    {
        const auto name = entry->path().filename().native();
        if (!isWellFormedUtf8 (name.data(), name.size()))
            continue;

        const auto text = juce::String::fromUTF8 (name.data(), (int) name.size());
        // The wildcard ignores case only where the file system does.
        if (!text.matchesWildcard (wildcard, !juce::File::areFileNamesCaseSensitive()))
            continue;

        const auto child = folder.getChildFile (text);
        // Each entry counts as a directory or a file and is kept when kind includes that type.
        const auto wanted = child.isDirectory() ? juce::File::findDirectories : juce::File::findFiles;
        if ((kind & wanted) != 0)
            found.add (child);
    }

    return found;
#endif
}
} // namespace

juce::Array<juce::File> listFolderSorted (const juce::File& folder, int kind, const juce::String& wildcard)
{
    // A missing folder or a plain file gives an empty list.
    if (!folder.isDirectory())
        return {};

    auto entries = childrenOf (folder, kind, wildcard);

    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& a, const juce::File& b)
               {
                   // With entries "b", "A" and "a", the case-insensitive comparison puts "A" and
                   // "a" before "b", and the tie between them is broken case-sensitively, giving
                   // "A", "a", "b".
                   const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());

                   // Case twins (possible on Linux) still get one fixed order.
                   return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
               });

    return entries;
}
