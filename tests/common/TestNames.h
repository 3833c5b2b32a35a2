#pragma once

#include <cstddef>
#include <string>

/** A parameterised case's name for GoogleTest (and so for CTest): the label's ASCII letters and digits, every run of
    other characters one underscore ("magic, 8 bytes" -> "magic_8_bytes"). Without a name GoogleTest numbers the
    cases and CTest appends the parameter as printed, which for a struct is its raw bytes: pointers and padding that
    change from one build to the next. */
inline std::string caseName (const std::string& label)
{
    std::string name;
    for (const char c : label)
    {
        const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (kept)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

/** caseName after the case's place in the list ("12_a_b"), for labels that may differ only in the characters
    caseName drops ("a/b" and "a\\b"). */
inline std::string numberedCaseName (std::size_t index, const std::string& label)
{
    const auto name = caseName (label);
    return std::to_string (index) + (name.empty() ? "" : "_" + name);
}
