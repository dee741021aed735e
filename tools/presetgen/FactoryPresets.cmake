# The factory preset container is made at build time from the engine pages' factory tables and the
# recipes in tools/presetgen. The generator borrows only juce_core: linking the plug-in's shared
# code would make it depend on the resources it produces.

juce_add_console_app(quarnelle-presetgen PRODUCT_NAME "quarnelle-presetgen")
target_sources(quarnelle-presetgen PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiffusionSpaces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPresetBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryRecipesEffects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryRecipesInstruments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../presets/EngineFactoryPresets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../presets/EngineFactoryTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../presets/FactoryContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../presets/PresetFileFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../processor/StateText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../processor/UntrustedXml.cpp)
target_include_directories(quarnelle-presetgen PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
quarnelle_apply_juce_options(quarnelle-presetgen)
target_link_libraries(quarnelle-presetgen PRIVATE
    juce::juce_core)

set(QUARNELLE_FACTORY_PRESETS_FILE "${QUARNELLE_RESOURCE_DIR}/FactoryPresets.gz")
add_custom_command(
    OUTPUT "${QUARNELLE_FACTORY_PRESETS_FILE}"
    COMMAND quarnelle-presetgen "${QUARNELLE_FACTORY_PRESETS_FILE}"
    DEPENDS quarnelle-presetgen
    COMMENT "Generating Quarnelle's factory presets"
    VERBATIM)
