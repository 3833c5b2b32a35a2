# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads), used by scripts/build-windows and
# scripts/build-mingw-deps. Folders of static libraries given in CMAKE_FIND_ROOT_PATH (-D on the command line) are
# searched along with the compiler's own sysroot; pkg-config looks only there too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(HALVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVANE_MINGW_TRIPLET}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HALVANE_MINGW_TRIPLET})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Packages of the build machine that the project finds on purpose outside the find roots (JUCE's CMake files
# with its prebuilt juceaide) live in the build machine's multiarch folder, which a cross build does not search.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE buildMultiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_PREFIX_PATH "/usr/lib/${buildMultiarch}/cmake")
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
unset(buildMultiarch)

# The environment is the whole CMake run's: compiler checks (try_compile), which read this file without the -D
# values, must not narrow the search afterwards.
get_property(inTryCompile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT inTryCompile)
    set(pkgConfigDirs)
    foreach(findRoot IN LISTS CMAKE_FIND_ROOT_PATH)
        list(APPEND pkgConfigDirs "${findRoot}/lib/pkgconfig")
    endforeach()
    string(REPLACE ";" ":" pkgConfigDirs "${pkgConfigDirs}")
    set(ENV{PKG_CONFIG_LIBDIR} "${pkgConfigDirs}")
    set(ENV{PKG_CONFIG_PATH} "")
    unset(pkgConfigDirs)
endif()
unset(inTryCompile)

# The deliverables and the test programs carry the GCC runtime inside, so they import only Windows system DLLs.
set(staticRuntime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${staticRuntime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${staticRuntime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${staticRuntime}")
unset(staticRuntime)

# Release plug-ins ship without their symbol tables, as Windows DLLs do (the test programs keep theirs for Wine's
# crash backtraces).
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
