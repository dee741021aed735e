# The editor's pixel machinery (ui/render/): a library of its own that sees only JUCE's core and graphics
# modules, so that nothing in it can lean on a component, the processor or a page. JUCE's module code is
# compiled once, into the plug-in's shared code: this library takes the modules' headers only, with the
# definitions the shared code compiles them with (a class must look the same from both).
set(QUARNELLE_RENDER_SOURCES
    ui/render/AccentTintMask.cpp
    ui/render/AheadPictures.cpp
    ui/render/ArgbBlend.cpp
    ui/render/BoundedFill.cpp
    ui/render/CardFaceLayer.cpp
    ui/render/ClipRectangles.cpp
    ui/render/CoveredFill.cpp
    ui/render/DecodedImages.cpp
    ui/render/DeviceLaidImage.cpp
    ui/render/DeviceView.cpp
    ui/render/FlightCompositing.cpp
    ui/render/FlightStorageAhead.cpp
    ui/render/GradientStack.cpp
    ui/render/ImageCoverage.cpp
    ui/render/ImageDecodeAhead.cpp
    ui/render/ImageLerp.cpp
    ui/render/KeptRadialFill.cpp
    ui/render/KeptShape.cpp
    ui/render/GlyphRoom.cpp
    ui/render/KeptTextLayouts.cpp
    ui/render/KnobLayerCache.cpp
    ui/render/LineQuads.cpp
    ui/render/PageBackdropPixels.cpp
    ui/render/PanelFrameLayerCache.cpp
    ui/render/PixelsAhead.cpp
    ui/render/ScaledImageCache.cpp
    ui/render/ShadeBytes.cpp
    ui/render/ShadeDarken.cpp
    ui/render/ShadeMask.cpp
    ui/render/ShadeOverlay.cpp
    ui/render/ShadeTransformed.cpp
    ui/render/TintedLayerCache.cpp
    ui/render/detail/SoftwareClip.cpp
    ui/render/detail/SolidRuns.cpp
)
list(TRANSFORM QUARNELLE_RENDER_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/../")

add_library(quarnelle_render STATIC ${QUARNELLE_RENDER_SOURCES})
# Linking juce::juce_graphics would compile its module sources a second time: its usage requirements
# (headers, definitions, those of juce_events and juce_core with them) are taken without its sources.
target_include_directories(quarnelle_render
    PUBLIC ${PROJECT_SOURCE_DIR}
    PRIVATE $<TARGET_PROPERTY:juce::juce_graphics,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(quarnelle_render PRIVATE
    $<TARGET_PROPERTY:juce::juce_graphics,INTERFACE_COMPILE_DEFINITIONS>
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)
target_link_libraries(quarnelle_render PRIVATE juce::juce_recommended_warning_flags)
# As the shared code it is linked into: the VST3 is a shared object.
set_target_properties(quarnelle_render PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    CXX_VISIBILITY_PRESET hidden)
quarnelle_build_in_batches(quarnelle_render 16)
