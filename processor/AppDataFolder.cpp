#include "AppDataFolder.h"

#include <algorithm>
#include <cstdio>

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

AppDataFolder::AppDataFolder (const juce::String& name, const juce::File& factory, const juce::File& user)
    : base (factory)
    , userRoot (user)
    , factoryRoot (factory)
    , productName (name)
{
}

std::unique_ptr<juce::MemoryBlock> AppDataFolder::readFile (const juce::String& path) const
{
    return readWholeFile (userRoot.getChildFile (path), maxReadBytes);
}

bool AppDataFolder::existsAt (const juce::File& root, const juce::String& path, juce::File& resolved)
{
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
    auto folder = userRoot;

    if (subFolderPath.isNotEmpty())
    {
        for (const auto& component : juce::StringArray::fromTokens (subFolderPath, "/", {}))
        {
            folder = folder.getChildFile (component);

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
    if (expectedSize > maxBytes)
        return nullptr;

    juce::FileInputStream in (file);
    if (!in.openedOk())
        return nullptr;

    // Asking for one byte more than allowed shows a file that grew after its size was taken.
    auto block = std::make_unique<juce::MemoryBlock>();
    const auto bytesRead = (juce::int64) in.readIntoMemoryBlock (*block, (ssize_t) maxBytes + 1);

    if (bytesRead != expectedSize || bytesRead > maxBytes)
        return nullptr;

    return block;
}

bool AppDataFolder::replaceFileWithData (const juce::File& target, const juce::MemoryBlock& data)
{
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

    written = written && temporary.getSize() == (juce::int64) data.getSize();

    if (written && temporary.replaceFileIn (target))
        return true;

    temporary.deleteFile();
    return false;
}

juce::Array<juce::File> listFolderSorted (const juce::File& folder, int kind, const juce::String& wildcard)
{
    if (!folder.isDirectory())
        return {};

    auto entries = folder.findChildFiles (kind, false, wildcard);

    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& a, const juce::File& b)
               {
                   const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());

                   // Case twins (possible on Linux) still get one fixed order.
                   return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
               });

    return entries;
}
