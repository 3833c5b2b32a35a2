# The Windows build: the same project cross-built with cmake/mingw-w64-x86_64.cmake (scripts/build-windows),
# its test programs run under Wine. Included by the root CMakeLists.txt when the target system is Windows.

# Static libraries only, so the deliverables import nothing but Windows system DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# Debian's JUCE uses the system's zlib, libpng and libjpeg instead of its bundled copies. On Linux JUCE links
# them itself; here they are the static builds of scripts/build-mingw-deps, linked by whoever compiles JUCE.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
add_library(halvane_image_codecs INTERFACE)
target_link_libraries(halvane_image_codecs INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# The VST 2.x forwarding headers include FST from the build machine's /usr/include, which the cross compiler
# must not search as a whole: a folder holding only FST goes on the include path instead.
find_path(HALVANE_FST_INCLUDE_DIR pluginterfaces/fst/fst.h NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HALVANE_FST_ONLY_DIR "${CMAKE_BINARY_DIR}/fst-include")
file(MAKE_DIRECTORY "${HALVANE_FST_ONLY_DIR}/pluginterfaces")
file(CREATE_LINK "${HALVANE_FST_INCLUDE_DIR}/pluginterfaces/fst" "${HALVANE_FST_ONLY_DIR}/pluginterfaces/fst" SYMBOLIC)
target_include_directories(juce_vst2_sdk INTERFACE "${HALVANE_FST_ONLY_DIR}")

# Google Benchmark has no Windows build here; the benchmarks are a Linux affair.
set(HALVANE_BUILD_BENCHMARKS OFF)

if(HALVANE_BUILD_TESTS)
    # GoogleTest from Debian's source package (what libgtest-dev is built from), cross-built for the test programs.
    find_path(HALVANE_GOOGLETEST_SOURCE_DIR googletest/CMakeLists.txt PATHS /usr/src/googletest
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(INSTALL_GTEST OFF)
    set(gtest_disable_pthreads ON)
    add_subdirectory("${HALVANE_GOOGLETEST_SOURCE_DIR}/googletest" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

    # Every test program runs under Wine, in a Wine prefix of this build folder (tests/host-windows/wine-run).
    set(HALVANE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/host-windows/wine-run;${HALVANE_WINE_PREFIX}")
endif()
