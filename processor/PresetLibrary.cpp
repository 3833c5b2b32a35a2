/*
 * Keeps the preset categories found on disk and the current preset, guarded by one mutex. rescan
 * builds the factory categories and then the user category last; scanCategory lists the files of
 * one category that pass the preset check and keeps current in step. Public methods lock and call
 * unlocked helpers that expect the lock held; readPresetFile reads from disk after releasing it.
 */
#include "PresetLibrary.h"

#include "PresetName.h"

namespace
{
constexpr const char* productName = "Halvane";
constexpr const char* missingPresetName = "missing preset";

using ScopedLock = std::lock_guard<std::mutex>;
} // namespace

PresetLibrary::PresetLibrary()
    : PresetLibrary (AppDataFolder (productName))
{
}

// rescan and scanCategory take no lock themselves, so the constructor holds it around them.
PresetLibrary::PresetLibrary (AppDataFolder folderObject)
    : folders (std::move (folderObject))
{
    const ScopedLock scope (lock);
    rescan();
}

juce::Array<PresetCategory> PresetLibrary::getCategories() const
{
    const ScopedLock scope (lock);
    return categories;
}

PresetEntry PresetLibrary::getCurrentPreset() const
{
    const ScopedLock scope (lock);
    return current;
}

std::optional<PresetHashes> PresetLibrary::getCurrentPresetHashes() const
{
    const ScopedLock scope (lock);

    if (!current.valid)
        return std::nullopt;

    // A valid current is a scanned entry, so its category index lies inside categories.
    return PresetHashes{ presetNameHash (categories[current.categoryIndex].name), presetNameHash (current.name) };
}

// current is made invalid before scanning, so scanCategory never matches it here: after a rescan
// no preset is current and its name reads "missing preset" until one is selected.
void PresetLibrary::rescan()
{
    categories.clearQuick();
    current.valid = false;
    current.name = missingPresetName;

    juce::File factoryFolder;
    if (folders.factoryFileExists (factoryFolderName, factoryFolder))
    {
        // Each direct subfolder of the factory folder becomes one category, in path order ignoring
        // case; its index is its position.
        for (const auto& folder : listFolderSorted (factoryFolder, juce::File::findDirectories, "*"))
        {
            PresetCategory category;
            category.name = presetNameFromFileName (folder.getFileName(), false);
            category.folderName = folder.getFileName();
            category.index = categories.size();
            categories.add (category);
            scanCategory (category.index);
        }
    }

    // The user category is added last even when its folder does not exist yet, so categories is
    // never empty after a rescan.
    PresetCategory user;
    user.isUserCategory = true;
    user.name = userFolderName;
    user.folderName = userFolderName;
    user.index = categories.size();
    categories.add (user);
    scanCategory (user.index);

    // Callers show the current preset's category even when no preset is current, so give it one.
    current.categoryIndex = user.index;
    current.presetIndex = -1;
    current.isUserPreset = true;
}

void PresetLibrary::scanCategory (int c)
{
    // Taken by value; a user folder resolves against the user root, a factory one under
    // factoryFolderName against the factory root.
    const auto category = categories[c];
    const auto folderPath =
        category.isUserCategory ? category.folderName : factoryFolderName + "/" + category.folderName;
    juce::File folder;
    const bool folderExists = category.isUserCategory ? folders.userFileExists (folderPath, folder)
                                                      : folders.factoryFileExists (folderPath, folder);

    juce::Array<PresetEntry> presets;
    bool currentListed = false;

    if (folderExists)
    {
        for (const auto& file : listFolderSorted (folder, juce::File::findFiles, juce::String ("*.") + extension))
        {
            // A rejected file takes no presetIndex, so indices stay 0..n-1 and match positions in
            // presets.
            if (!isPresetFile (file))
                continue;

            PresetEntry entry;
            entry.valid = true;
            entry.name = presetNameFromFileName (file.getFileName(), category.isUserCategory);
            entry.presetIndex = presets.size();
            entry.categoryIndex = c;
            entry.isUserPreset = category.isUserCategory;
            entry.path = file.getFullPathName();
            presets.add (entry);

            // Keeps the current preset's position and path right after its category changed on disk.
            if (current.valid && current.categoryIndex == c && current.name == entry.name)
            {
                // Matching by name within category c: if a new file sorts before the current
                // preset, it moves from index 2 to 3 and takes the fresh path.
                current = entry;
                currentListed = true;
            }
        }
    }

    // A current preset whose name is gone from its category becomes invalid but keeps its name and
    // indices.
    if (current.valid && current.categoryIndex == c && !currentListed)
        current.valid = false;

    categories.getReference (c).presets = presets;
}

// Missing, a folder, unreadable or over 64 KiB counts as no preset.
bool PresetLibrary::isPresetFile (const juce::File& file) const
{
    const auto data = folders.readFile (file.getFullPathName());
    return data != nullptr && PresetFile::check (data->getData(), data->getSize()) != PresetFile::Kind::rejected;
}

bool PresetLibrary::selectPreset (int c, int p)
{
    const ScopedLock scope (lock);
    return selectPresetLocked (c, p);
}

bool PresetLibrary::selectPresetLocked (int c, int p)
{
    if (!isValidPresetIndexLocked (c, p))
        return false;

    current = categories.getReference (c).presets[p];
    return true;
}

bool PresetLibrary::selectPresetByName (const juce::String& categoryName, const juce::String& presetName)
{
    const ScopedLock scope (lock);

    for (const auto& category : categories)
    {
        if (category.name != categoryName)
            continue;

        for (const auto& entry : category.presets)
        {
            if (entry.name == presetName)
            {
                current = entry;
                return true;
            }
        }
    }

    // With no exact, case-sensitive match current becomes invalid but carries the requested name,
    // so it can still be shown.
    current.valid = false;
    current.name = presetName;
    return false;
}

bool PresetLibrary::selectPresetByHash (juce::int32 categoryHash, juce::int32 presetHash)
{
    const ScopedLock scope (lock);
    return selectPresetByHashLocked ({ categoryHash, presetHash });
}

bool PresetLibrary::selectPresetByHashOrInvalidate (const PresetHashes& hashes)
{
    const ScopedLock scope (lock);

    // Unlike selectPresetByHash, a failed lookup here also invalidates current.
    if (selectPresetByHashLocked (hashes))
        return true;

    current.valid = false;
    return false;
}

// A category whose name hash matches but holds no matching preset lets the search go on; among
// equal hashes the first in list order wins.
bool PresetLibrary::selectPresetByHashLocked (const PresetHashes& hashes)
{
    for (const auto& category : categories)
    {
        if (presetNameHash (category.name) != hashes.category)
            continue;

        for (const auto& entry : category.presets)
            if (presetNameHash (entry.name) == hashes.preset)
                return selectPresetLocked (category.index, entry.presetIndex);
    }

    return false;
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::loadPresetData (int c, int p) const
{
    const auto file = readPresetFile (c, p);
    if (file == nullptr)
        return nullptr;

    return PresetFile::extractState (file->getData(), file->getSize());
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::readPresetFile (int c, int p) const
{
    juce::String path;
    {
        const ScopedLock scope (lock);

        // The lock covers only the index check and path copy; the disk read below runs unlocked.
        if (!isValidPresetIndexLocked (c, p))
            return nullptr;

        path = categories.getReference (c).presets.getReference (p).path;
    }

    return folders.readFile (path);
}

int PresetLibrary::getUserCategoryIndex() const
{
    const ScopedLock scope (lock);

    for (const auto& category : categories)
        if (category.isUserCategory)
            return category.index;

    return -1;
}

bool PresetLibrary::savePreset (const juce::MemoryBlock& state, const juce::String& name, int c)
{
    const ScopedLock scope (lock);
    const auto category = categories[c];

    if (!category.isUserCategory || !isSafePresetName (name))
        return false;

    const auto fileName = name + "." + extension;
    juce::File folder;
    // The result is ignored: only the resolved path is needed, and writeFile creates the folder
    // when missing.
    folders.userFileExists (category.folderName, folder);
    const auto target = folder.getChildFile (fileName);

    // A name that resolves outside folder, for example through a path separator, is refused before
    // anything is written.
    if (target.getParentDirectory() != folder)
        return false;

    juce::MemoryBlock fileData (state);
    PresetFile::addFileHeader (fileData);

    if (!folders.writeFile (category.folderName, fileName, fileData))
        return false;

    // Rescanning lists the new file; current moves to it only once it is found.
    scanCategory (c);

    const auto saved = findSavedPreset (name, target, c);
    if (!saved.valid)
        return false;

    current = saved;
    return true;
}

PresetEntry PresetLibrary::findSavedPreset (const juce::String& name, const juce::File& written, int c) const
{
    const auto& presets = categories.getReference (c).presets;

    // On a case-sensitive file system "take" and "Take" are two presets: the one just written is the exact name.
    for (const auto& entry : presets)
        if (entry.name == name)
            return entry;

    // Falls back to the written path when no entry carries exactly the typed name.
    for (const auto& entry : presets)
        if (juce::File (entry.path) == written)
            return entry;

    return {};
}

bool PresetLibrary::deletePreset (int c, int p)
{
    const ScopedLock scope (lock);

    if (!categories[c].isUserCategory)
        return false;

    if (c == current.categoryIndex && p == current.presetIndex)
        current.valid = false;

    if (!isValidPresetIndexLocked (c, p))
        return false;

    if (!juce::File (categories.getReference (c).presets.getReference (p).path).deleteFile())
        return false;

    // Rescanning shifts later presets down one index, so indices held from before go stale.
    scanCategory (c);
    return true;
}

bool PresetLibrary::isValidPresetIndex (int c, int p) const
{
    const ScopedLock scope (lock);
    return isValidPresetIndexLocked (c, p);
}

bool PresetLibrary::isValidPresetIndexLocked (int c, int p) const
{
    return juce::isPositiveAndBelow (c, categories.size()) &&
           juce::isPositiveAndBelow (p, categories.getReference (c).presets.size());
}

std::unique_ptr<juce::MemoryBlock> PresetLibrary::checkPresetData (const void* data, int size)
{
    // A negative size is refused before the cast to size_t would turn it into a huge count.
    if (size < 0)
        return nullptr;

    return PresetFile::extractState (data, (size_t) size);
}

// Reads any file, capped at maxFileSize, and returns its state without adding it to the library or
// touching current.
std::unique_ptr<juce::MemoryBlock> PresetLibrary::importPresetFile (const juce::File& file)
{
    const auto data = AppDataFolder::readWholeFile (file, (juce::int64) PresetFile::maxFileSize);
    if (data == nullptr)
        return nullptr;

    return PresetFile::extractState (data->getData(), data->getSize());
}

// The target is replaced only once the headered bytes are complete, so a failed export leaves it
// as it was.
bool PresetLibrary::exportPresetFile (const juce::File& file, const juce::MemoryBlock& state)
{
    juce::MemoryBlock fileData (state);
    PresetFile::addFileHeader (fileData);
    return AppDataFolder::replaceFileWithData (file, fileData);
}

// The imported state has no library entry, so current is invalid but shows a name made from the
// file name.
void PresetLibrary::setImportedPresetName (const juce::String& fileName)
{
    const ScopedLock scope (lock);
    current.valid = false;
    current.name = presetNameFromFileName (fileName, true);
}

juce::String PresetLibrary::getPresetName (int c, int p) const
{
    const ScopedLock scope (lock);
    // juce::Array's operator[] returns a default element out of range, so a bad c or p gives an
    // empty name.
    return categories[c].presets[p].name;
}

PresetEntry PresetLibrary::findPreset (const juce::String& name, int c) const
{
    const ScopedLock scope (lock);

    if (!juce::isPositiveAndBelow (c, categories.size()))
        return {};

    // Ignores case, unlike selectPresetByName; an empty entry comes back when nothing matches.
    for (const auto& entry : categories.getReference (c).presets)
        if (entry.name.equalsIgnoreCase (name))
            return entry;

    return {};
}

void PresetLibrary::addFileHeader (juce::MemoryBlock& block)
{
    PresetFile::addFileHeader (block);
}
