# Checks which of our folders each source includes from, over the #include lines of every source below
# ROOT (dsp, processor, presets, ui, tools):
#     cmake -DROOT=<checkout> -P CheckLayering.cmake
# Prints each include that goes the wrong way and fails when there is any.

# The layers, lowest first: a file may include from its own layer and any layer below it. Entries in one
# layer separated by | stand side by side and include nothing of each other; a * stands for each folder
# there (every page is its own).
set(layers
    "dsp"
    "processor"
    "presets"
    "ui/render"
    "ui/kit"
    "ui/library"
    "ui/pages/*|ui/browser"
    "ui/editor"
    "tools")

# The pixel machinery stands on JUCE alone: none of our headers, and of JUCE only core and graphics.
set(self_contained "ui/render")
set(self_contained_juce "juce_core" "juce_graphics")
# What the rest of the editor sees of it: its grouped headers, never its parts.
set(render_public
    "ui/render/ClipAndDevice.h"
    "ui/render/KeptImages.h"
    "ui/render/PicturesAhead.h"
    "ui/render/WindowLayers.h")

# The kit's widgets take values and editor fields, not the plug-in: of the layers below it they see only
# these.
set(kit_below "ui/render/" "dsp/common/" "processor/EditorFields.h")

# Includes that go upward on purpose, as "file>header".
set(exceptions
    # The plug-in makes its editor.
    "processor/QuarnelleAudioProcessor.cpp>ui/editor/QuarnelleAudioProcessorEditor.h"
    # The processor owns the preset manager and the engines' preset stores, and installs the factory set.
    "processor/QuarnelleAudioProcessor.h>presets/EnginePresetStores.h"
    "processor/QuarnelleAudioProcessor.h>presets/PresetManager.h"
    "processor/QuarnelleAudioProcessor.cpp>presets/FactoryPresetInstaller.h"
    "processor/QuarnelleAudioProcessor_Prepare.cpp>presets/DocumentsFolder.h"
    # A session or preset saved before a factory preset was renamed finds it under its new name.
    "processor/PluginState.cpp>presets/FactoryRenames.h")

cmake_minimum_required(VERSION 3.22)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<checkout> -P CheckLayering.cmake")
endif()

# The layer (index into layers) and side (the folder it stands for) of a path; -1 for none of ours.
function(find_layer path out_rank out_side)
    set(rank 0)
    foreach(layer IN LISTS layers)
        string(REPLACE "|" ";" sides "${layer}")
        foreach(side IN LISTS sides)
            if(side MATCHES "^(.*)/\\*$")
                set(parent "${CMAKE_MATCH_1}")
                if(path MATCHES "^${parent}/([^/]+)/")
                    set(${out_rank} ${rank} PARENT_SCOPE)
                    set(${out_side} "${parent}/${CMAKE_MATCH_1}" PARENT_SCOPE)
                    return()
                endif()
            elseif(path MATCHES "^${side}/")
                set(${out_rank} ${rank} PARENT_SCOPE)
                set(${out_side} "${side}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${out_rank} -1 PARENT_SCOPE)
    set(${out_side} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
    "${ROOT}/dsp/*.h" "${ROOT}/dsp/*.cpp" "${ROOT}/processor/*.h" "${ROOT}/processor/*.cpp"
    "${ROOT}/presets/*.h" "${ROOT}/presets/*.cpp" "${ROOT}/ui/*.h" "${ROOT}/ui/*.cpp"
    "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
list(FILTER sources EXCLUDE REGEX "^(build|\\.)")

set(faults 0)
foreach(file IN LISTS sources)
    find_layer("${file}" from_rank from_side)
    if(from_rank LESS 0)
        message("${file}: lies in no layer")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)")
            continue()
        endif()
        set(header "${CMAKE_MATCH_2}")
        set(fault "")
        if(CMAKE_MATCH_1 STREQUAL "<")
            if(from_side STREQUAL self_contained AND header MATCHES "^(juce_[a-z_]+)/" AND NOT CMAKE_MATCH_1 IN_LIST self_contained_juce)
                set(fault "JUCE's ${CMAKE_MATCH_1}")
            endif()
        else()
            find_layer("${header}" to_rank to_side)
            if(to_rank LESS 0 OR "${file}>${header}" IN_LIST exceptions)
                # Not ours (a tool's own header beside it), or named above.
            elseif(from_side STREQUAL self_contained AND NOT to_side STREQUAL self_contained)
                set(fault "${to_side}, from a layer that includes nothing of ours")
            elseif(to_rank GREATER from_rank)
                set(fault "${to_side}, a higher layer")
            elseif(to_rank EQUAL from_rank AND NOT to_side STREQUAL from_side)
                set(fault "${to_side}, a layer beside its own")
            elseif(to_side STREQUAL "ui/render" AND NOT from_side STREQUAL "ui/render" AND NOT header IN_LIST render_public)
                set(fault "a part of ui/render rather than one of its grouped headers")
            elseif(from_side STREQUAL "ui/kit" AND NOT to_side STREQUAL "ui/kit")
                set(seen FALSE)
                foreach(prefix IN LISTS kit_below)
                    string(FIND "${header}" "${prefix}" at)
                    if(at EQUAL 0)
                        set(seen TRUE)
                    endif()
                endforeach()
                if(NOT seen)
                    set(fault "more of ${to_side} than the kit's widgets may see")
                endif()
            endif()
        endif()
        if(fault)
            message("${file}: includes ${header}: ${fault}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH sources checked)
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layering, in ${checked} files")
endif()
message("layering holds in ${checked} files")
