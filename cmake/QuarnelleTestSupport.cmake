# Tests and tools compile no JUCE module code of their own: they borrow the plug-in's headers and
# definitions and link its shared-code library.
function(quarnelle_use_shared_code target)
    target_include_directories(${target} PRIVATE
        ${CMAKE_SOURCE_DIR}/tests
        $<TARGET_PROPERTY:Quarnelle,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Quarnelle,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE Quarnelle)
endfunction()

# Offline render helpers shared by the tests and the render and bench tools.
add_library(quarnelle_offline STATIC ${CMAKE_SOURCE_DIR}/tests/helpers/OfflineRender.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/helpers/ClickMeasure.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/helpers/GhostMeasure.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/helpers/HoleMeasure.cpp
                                     ${CMAKE_SOURCE_DIR}/tests/helpers/WholeSoundMeasure.cpp)
quarnelle_use_shared_code(quarnelle_offline)

# The headless editor harness shared by the editor tests, the screens tool and the editor bench.
add_library(quarnelle_editor_harness STATIC ${CMAKE_SOURCE_DIR}/tests/helpers/EditorHarness.cpp)
quarnelle_use_shared_code(quarnelle_editor_harness)
