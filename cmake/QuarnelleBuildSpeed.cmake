# A cold build on a small machine spent most of its time parsing the same JUCE headers again for each
# of our sources (about 5 s a file). Our sources are compiled in unity batches instead; JUCE's own
# module sources stay as they are (each must compile alone: they check their settings macros once per
# unit). A precompiled prefix of JUCE's headers made the batches slower with GCC 12 (its 320 MB image is
# read whole into every unit), so there is none.
#
# Files of one batch share one file scope: names in a file's anonymous namespace must not clash with
# another file's (shared constants such as maths::pi live in headers).

# JUCE's module sources reach a target through its modules' interface sources; source properties belong
# to the folder that builds the target.
function(quarnelle_keep_juce_sources_apart)
    get_target_property(module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    file(GLOB juce_sources "${module_path}/*/juce_*.cpp" "${module_path}/*/juce_*.c")
    set_source_files_properties(${juce_sources} DIRECTORY ${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# size: sources per batch.
function(quarnelle_build_in_batches target size)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
endfunction()

# Under the sanitizers JUCE's own module code is built without their checks (and, where a folder asks,
# optimised): ours keeps every check, while the tests stop spending most of their time in JUCE's
# renderer with every pixel it touches checked. The sanitizers' runtime still watches the whole process
# (the heap, leaks, what JUCE hands to libc).
function(quarnelle_juce_sources_unchecked directory)
    if(NOT QUARNELLE_SANITIZE)
        return()
    endif()
    get_target_property(module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    file(GLOB juce_sources "${module_path}/*/juce_*.cpp" "${module_path}/*/juce_*.c")
    set_source_files_properties(${juce_sources} DIRECTORY ${directory} PROPERTIES COMPILE_OPTIONS "-fno-sanitize=all;${ARGN}")
endfunction()
