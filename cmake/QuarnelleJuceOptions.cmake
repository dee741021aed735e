# Definitions every target that compiles JUCE module code shares. Only the plug-in goes on the network
# (its update check, over libcurl for https); the tools build without it.
function(quarnelle_apply_juce_options target)
    if(target STREQUAL "Quarnelle")
        set(use_curl 1)
    else()
        set(use_curl 0)
    endif()
    target_compile_definitions(${target} PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=${use_curl}
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)
endfunction()
