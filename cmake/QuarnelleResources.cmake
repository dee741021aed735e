# Every stored resource is made at build time: the generator under tools/resgen draws the artwork and
# synthesises the texture loops from fixed seeds, the fonts come from Debian's fonts-inter (and, for
# the symbols Inter lacks, fonts-dejavu-core). Nothing generated is committed.

# A second build of the same sources (the sanitizer build of the test run) may take the files that
# another build generated: the generators are deterministic, and building and running them again
# costs minutes.
set(QUARNELLE_PREBUILT_RESOURCES "" CACHE PATH "Take the generated resources from this folder")

if(QUARNELLE_PREBUILT_RESOURCES)
    set(QUARNELLE_RESOURCE_DIR "${QUARNELLE_PREBUILT_RESOURCES}")
else()
    set(QUARNELLE_RESOURCE_DIR "${CMAKE_BINARY_DIR}/generated-resources")
    file(MAKE_DIRECTORY "${QUARNELLE_RESOURCE_DIR}")

    juce_add_console_app(quarnelle-resgen PRODUCT_NAME "quarnelle-resgen")
    target_sources(quarnelle-resgen PRIVATE
        tools/resgen/Main.cpp
        tools/resgen/OutputFiles.cpp
        tools/resgen/WavFile.cpp
        tools/resgen/LoopSynthesis.cpp
        tools/resgen/LoopRecipesNature.cpp
        tools/resgen/LoopRecipesSignal.cpp
        tools/resgen/Raster.cpp
        tools/resgen/CategoryArt.cpp
        tools/resgen/CategoryMotifsSound.cpp
        tools/resgen/CategoryMotifsInstruments.cpp
        tools/resgen/PageImages.cpp)
    quarnelle_apply_juce_options(quarnelle-resgen)
    target_link_libraries(quarnelle-resgen PRIVATE
        juce::juce_core
        juce::juce_graphics
        juce::juce_recommended_warning_flags)
endif()

set(QUARNELLE_CATEGORY_ART
    Ambient Bass Drive Drums Echo Guitar Harmonizer Keys Modulation Pitch Reverb Rhythmic Synths
    "Tape Echo" Vocals User)
set(QUARNELLE_TEXTURE_LOOPS
    Artifact Broken_Signal Cavern Dead_Signal Fallout Rain Solar_Wind Thunder)
set(QUARNELLE_PAGE_IMAGES PanelOverlayA PanelOverlayB PanelBezel DiffusionField EqBackdrop)

set(QUARNELLE_GENERATED_FILES)
foreach(name IN LISTS QUARNELLE_CATEGORY_ART)
    list(APPEND QUARNELLE_GENERATED_FILES "${QUARNELLE_RESOURCE_DIR}/${name}.png")
endforeach()
foreach(name IN LISTS QUARNELLE_TEXTURE_LOOPS)
    list(APPEND QUARNELLE_GENERATED_FILES "${QUARNELLE_RESOURCE_DIR}/${name}.wav")
endforeach()
set(QUARNELLE_PAGE_IMAGE_FILES)
foreach(name IN LISTS QUARNELLE_PAGE_IMAGES)
    list(APPEND QUARNELLE_PAGE_IMAGE_FILES "${QUARNELLE_RESOURCE_DIR}/${name}.b64")
endforeach()

# The files looked up by name through BinaryData::getNamedResource. Another generated file joins the
# table by being appended here, together with its own custom command that outputs it.
set(QUARNELLE_RESOURCE_TABLE_FILES ${QUARNELLE_GENERATED_FILES})
if(QUARNELLE_PREBUILT_RESOURCES)
    set(QUARNELLE_FACTORY_PRESETS_FILE "${QUARNELLE_RESOURCE_DIR}/FactoryPresets.gz")
    foreach(file IN LISTS QUARNELLE_RESOURCE_TABLE_FILES QUARNELLE_PAGE_IMAGE_FILES QUARNELLE_FACTORY_PRESETS_FILE
                 ITEMS "${QUARNELLE_RESOURCE_DIR}/InterRegular.otf" "${QUARNELLE_RESOURCE_DIR}/InterBold.otf"
                       "${QUARNELLE_RESOURCE_DIR}/DejaVuSans.ttf")
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "QUARNELLE_PREBUILT_RESOURCES: ${file} is missing; build that folder's build first")
        endif()
    endforeach()
else()
    include("${CMAKE_CURRENT_LIST_DIR}/../tools/presetgen/FactoryPresets.cmake")

    # The generator rewrites only files whose bytes changed, so a rerun that changes nothing leaves
    # the resource libraries alone.
    add_custom_command(
        OUTPUT ${QUARNELLE_GENERATED_FILES} ${QUARNELLE_PAGE_IMAGE_FILES}
        COMMAND quarnelle-resgen "${QUARNELLE_RESOURCE_DIR}"
        DEPENDS quarnelle-resgen
        COMMENT "Generating Quarnelle's artwork and texture loops"
        VERBATIM)

    set(QUARNELLE_FONT_DIR /usr/share/fonts/opentype/inter)
    foreach(weight Regular Bold)
        if(NOT EXISTS "${QUARNELLE_FONT_DIR}/Inter-${weight}.otf")
            message(FATAL_ERROR "Inter-${weight}.otf not found in ${QUARNELLE_FONT_DIR}: install fonts-inter")
        endif()
        configure_file("${QUARNELLE_FONT_DIR}/Inter-${weight}.otf" "${QUARNELLE_RESOURCE_DIR}/Inter${weight}.otf"
            COPYONLY)
    endforeach()

    # The theme draws the symbols Inter lacks (arrows, stars, circles) with this face.
    set(QUARNELLE_SYMBOL_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    if(NOT EXISTS "${QUARNELLE_SYMBOL_FONT}")
        message(FATAL_ERROR "${QUARNELLE_SYMBOL_FONT} not found: install fonts-dejavu-core")
    endif()
    configure_file("${QUARNELLE_SYMBOL_FONT}" "${QUARNELLE_RESOURCE_DIR}/DejaVuSans.ttf" COPYONLY)
endif()
list(APPEND QUARNELLE_RESOURCE_TABLE_FILES "${QUARNELLE_FACTORY_PRESETS_FILE}")

# JUCE's resource compiler writes every byte as a decimal literal, which costs minutes of compiling
# for our ~35 MB; where the toolchain can (GCC or Clang making ELF objects), the assembler's .incbin
# pulls the files in as they are, behind the same BinaryData interface.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(QUARNELLE_INCBIN_RESOURCES TRUE)
else()
    set(QUARNELLE_INCBIN_RESOURCES FALSE)
endif()

function(quarnelle_add_resource_library target namespace header)
    if(QUARNELLE_INCBIN_RESOURCES)
        set(folder "${CMAKE_CURRENT_BINARY_DIR}/embedded_${target}")
        file(MAKE_DIRECTORY "${folder}")
        string(REPLACE ";" "$<SEMICOLON>" files "${ARGN}")
        add_custom_command(
            OUTPUT "${folder}/${header}" "${folder}/${target}.cpp"
            COMMAND ${CMAKE_COMMAND} "-DNAMESPACE=${namespace}" "-DHEADER=${folder}/${header}"
                "-DSOURCE=${folder}/${target}.cpp" "-DFILES=${files}"
                -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResourcesScript.cmake"
            DEPENDS ${ARGN} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResourcesScript.cmake"
            COMMENT "Embedding ${namespace} resources"
            VERBATIM)
        add_library(${target} STATIC "${folder}/${target}.cpp" "${folder}/${header}")
        target_include_directories(${target} INTERFACE "${folder}")
        if(header STREQUAL "BinaryData.h")
            target_compile_definitions(${target} INTERFACE JUCE_TARGET_HAS_BINARY_DATA=1)
        endif()
    else()
        # juce_add_binary_data insists that its inputs exist at configure time and only reruns the
        # resource compiler when its file list changes: give it empty stand-ins now and make it depend
        # on the real files.
        foreach(file IN LISTS ARGN)
            if(NOT EXISTS "${file}")
                file(WRITE "${file}" "")
            endif()
        endforeach()
        juce_add_binary_data(${target} NAMESPACE ${namespace} HEADER_NAME ${header} SOURCES ${ARGN})
        set(folder "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode")
        add_custom_command(OUTPUT "${folder}/BinaryData1.cpp" APPEND DEPENDS ${ARGN})
    endif()
    # Not position-independent by default, which breaks the VST3 shared-object link.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
    target_link_libraries(Quarnelle PRIVATE ${target})
endfunction()

quarnelle_add_resource_library(QuarnelleBinaryData BinaryData BinaryData.h
    ${QUARNELLE_RESOURCE_TABLE_FILES})
quarnelle_add_resource_library(QuarnelleAssets QuarnelleAssets QuarnelleAssets.h
    "${QUARNELLE_RESOURCE_DIR}/InterRegular.otf"
    "${QUARNELLE_RESOURCE_DIR}/InterBold.otf"
    "${QUARNELLE_RESOURCE_DIR}/DejaVuSans.ttf"
    ${QUARNELLE_PAGE_IMAGE_FILES})
