# The plug-in's own sources, shared by the plug-in target and nothing else: tests link that target.
set(QUARNELLE_SOURCES
    processor/QuarnelleAudioProcessor.cpp
    processor/ParameterLayout.cpp
    processor/ParameterTexts.cpp
    ui/editor/QuarnelleAudioProcessorEditor.cpp
)
list(TRANSFORM QUARNELLE_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/../")
