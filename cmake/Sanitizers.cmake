# Sanitizer and fuzzing builds (scripts/test-sanitizers, scripts/fuzz): clang instruments our own code, the test
# programs and the fuzz targets; JUCE inside the plug-in stays as it is. HALVANE_SANITIZE lists what to add:
#   address;undefined   AddressSanitizer with UndefinedBehaviorSanitizer (leaks included)
#   thread              ThreadSanitizer
#   fuzzer              both of the first, libFuzzer coverage in the processor, and the fuzz targets (tests/fuzz);
#                       in this build only the fuzz targets link (cmake --build <folder> --target halvane_fuzzers)
set(HALVANE_SANITIZE "" CACHE STRING "Sanitizers for our code and the tests: address;undefined[;fuzzer] or thread")

set(HALVANE_SANITIZE_FLAGS "")
set(HALVANE_COVERAGE_FLAGS "")

if(HALVANE_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "HALVANE_SANITIZE needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()

    set(checks ${HALVANE_SANITIZE})
    if("fuzzer" IN_LIST checks)
        list(REMOVE_ITEM checks fuzzer)
        list(APPEND checks address undefined)
        list(REMOVE_DUPLICATES checks)
        set(HALVANE_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
    endif()
    list(JOIN checks "," checkList)
    # Every finding stops the program, so a test can only pass clean; frame pointers keep the reports readable.
    set(HALVANE_SANITIZE_FLAGS -fsanitize=${checkList} -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()

# Instruments our own libraries and lets the plug-in modules leave the sanitizer's entry points to the host
# program, which carries the runtime. Call once every library and the plug-in targets exist.
function(halvane_instrument_our_code)
    if(NOT HALVANE_SANITIZE)
        return()
    endif()

    foreach(target halvane_engine halvane_processor halvane_typefaces halvane_presets halvane_editor
                   halvane_generic_editor halvane_room_acoustics halvane_preset_measurement)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE ${HALVANE_SANITIZE_FLAGS})
        endif()
    endforeach()

    # Only the processor's state and preset code is fuzzed; the engine and editor need no coverage counters.
    target_compile_options(halvane_processor PRIVATE ${HALVANE_COVERAGE_FLAGS})

    foreach(module Halvane_VST3 Halvane_VST)
        # JUCE links modules with --no-undefined; the runtime's symbols come from the loading program.
        target_link_options(${module} PRIVATE -Wl,-z,undefs)
    endforeach()

    # The build-time tool that writes the factory presets, and the ones that measure them and the changes during
    # playback, run our code too.
    foreach(tool halvane_make_factory_presets halvane_measure_presets halvane_measure_clicks)
        target_link_options(${tool} PRIVATE ${HALVANE_SANITIZE_FLAGS})
    endforeach()
endfunction()

# Instruments every target defined from the calling folder down (the test programs and the test host).
macro(halvane_instrument_folder)
    if(HALVANE_SANITIZE)
        add_compile_options(${HALVANE_SANITIZE_FLAGS})
        add_link_options(${HALVANE_SANITIZE_FLAGS})
        # Lets a test skip what only means something in a plain build (timing, the heap's own statistics).
        add_compile_definitions(HALVANE_SANITIZED=1)
    endif()
endmacro()
