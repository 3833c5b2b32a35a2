#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The product's preset folders, and the checked file reads and writes the preset library does below them.

    On Windows one folder in the common application-data folder holds both preset trees. Elsewhere that common folder
    is not writable by an ordinary user, so the user tree lives in the user's own application-data folder while the
    factory tree stays in the common one. Nothing is created on disk until a file is written. */
class AppDataFolder
{
public:
    /** Names the environment variable that, when set and not empty, replaces the factory root (read at construction).
     */
    static constexpr const char* factoryRootVariable = "HALVANE_FACTORY_PRESETS_DIR";

    /** Largest file, in bytes, that is ever read whole; anything bigger cannot be a preset. */
    static constexpr juce::int64 maxReadBytes = 64 * 1024;

    /** Uses the platform's folders: <application data>/"Ostbrunna"/<productName>. */
    explicit AppDataFolder (const juce::String& productName);

    /** Uses the given roots, e.g. temporary folders in tests. */
    AppDataFolder (const juce::String& productName, const juce::File& factoryRoot, const juce::File& userRoot);

    /** The folder that factory paths resolve against. */
    const juce::File& getFactoryRoot() const noexcept { return factoryRoot; }

    /** The folder that user paths resolve against, and the only one written to. */
    const juce::File& getUserRoot() const noexcept { return userRoot; }

    /** Reads a file (a path relative to the user root, or absolute) whole; none when it is missing, is a folder,
        cannot be read or is larger than maxReadBytes. */
    std::unique_ptr<juce::MemoryBlock> readFile (const juce::String& path) const;

    /** Resolves path against the user root into resolved and tells whether it names an existing file or folder. */
    bool userFileExists (const juce::String& path, juce::File& resolved) const;

    /** Resolves path against the factory root into resolved and tells whether it names an existing file or folder. */
    bool factoryFileExists (const juce::String& path, juce::File& resolved) const;

    /** Writes data as <user root>/subFolderPath/fileName, creating missing folders; true only when the whole file is
        on disk. A file of that name is replaced only once the new content is complete, so a failed write keeps it. */
    bool writeFile (const juce::String& subFolderPath, const juce::String& fileName,
                    const juce::MemoryBlock& data) const;

    /** Reads a file whole unless it is larger than maxBytes; none when it is missing, unreadable or too large. */
    static std::unique_ptr<juce::MemoryBlock> readWholeFile (const juce::File& file, juce::int64 maxBytes);

    /** Writes data to a temporary file beside target, checks it, then puts it in target's place; false (and target
        untouched) on any failure. */
    static bool replaceFileWithData (const juce::File& target, const juce::MemoryBlock& data);

private:
    static bool existsAt (const juce::File& root, const juce::String& path, juce::File& resolved);

    juce::File base;
    juce::File userRoot;
    juce::File factoryRoot;
    juce::String productName;
};

/** The direct entries of folder of one kind (juce::File::findDirectories or findFiles) whose names match wildcard,
    hidden ones included, sorted by path ignoring case; empty when folder is not an existing folder. Names that are not
    well-formed UTF-8 are left out. */
juce::Array<juce::File> listFolderSorted (const juce::File& folder, int kind, const juce::String& wildcard);

/** True when size bytes at text are well-formed UTF-8 without a zero byte: only such text makes a juce::String
    safely. */
bool isWellFormedUtf8 (const char* text, size_t size) noexcept;
