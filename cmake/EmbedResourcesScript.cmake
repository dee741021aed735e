# Writes a resource header and a source that pulls the files in with the assembler's .incbin, with the
# same interface as JUCE's BinaryData. Run at build time:
#   cmake -DNAMESPACE=ns -DHEADER=path.h -DSOURCE=path.cpp -DFILES="a;b" -P EmbedResourcesScript.cmake
# The files' hashes go into the source, so that ccache (which cannot see .incbin) rebuilds it when a
# file's bytes change.

function(resource_name file out)
    get_filename_component(base "${file}" NAME)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" name "${base}")
    if(name MATCHES "^[0-9]")
        set(name "_${name}")
    endif()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The lookup hashes names as 31 * hash + (signed char), in 32 bits.
function(resource_hash text out)
    set(hash 0)
    string(LENGTH "${text}" length)
    math(EXPR last "${length} - 1")
    foreach(i RANGE 0 ${last})
        string(SUBSTRING "${text}" ${i} 1 c)
        string(HEX "${c}" hex)
        math(EXPR hash "(31 * ${hash} + 0x${hex}) & 0xffffffff")
    endforeach()
    math(EXPR hash "${hash}" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} "${hash}" PARENT_SCOPE)
endfunction()

# Rewrites a file only when its text changes, so that nothing downstream rebuilds needlessly.
function(write_if_changed path text)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${text}")
endfunction()

set(header "// Generated at build time; do not edit.\n\n#pragma once\n\nnamespace ${NAMESPACE}\n{\n")
get_filename_component(headerName "${HEADER}" NAME)
set(source "// Generated at build time; do not edit.\n\n#include \"${headerName}\"\n\n#include <cstring>\n\n")
set(cases "")
set(names "")
set(originals "")
set(definitions "")
set(symbolPrefix "quarnelle_resource_${NAMESPACE}_")
set(index 0)
foreach(file IN LISTS FILES)
    resource_name("${file}" name)
    file(SIZE "${file}" size)
    file(SHA256 "${file}" sha)
    get_filename_component(original "${file}" NAME)
    resource_hash("${name}" hash)
    set(symbol "${symbolPrefix}${index}")

    string(APPEND header "    extern const char*   ${name};\n    const int            ${name}Size = ${size};\n\n")
    # Two zero bytes after the data, as JUCE's resource compiler leaves, so text reads as a C string.
    string(APPEND source "// ${original} sha256 ${sha}\n"
        "__asm__ (\".section .rodata\\n.balign 16\\n.global ${symbol}\\n.hidden ${symbol}\\n"
        ".type ${symbol}, @object\\n${symbol}:\\n.incbin \\\"${file}\\\"\\n.byte 0, 0\\n"
        ".size ${symbol}, . - ${symbol}\\n.previous\\n\");\n"
        "extern \"C\" const unsigned char ${symbol}[];\n\n")
    string(APPEND cases "        case ${hash}:  numBytes = ${size}; return ${name};\n")
    string(APPEND names "    \"${name}\",\n")
    string(APPEND originals "    \"${original}\",\n")
    string(APPEND definitions "const char* ${name} = (const char*) ${symbol};\n")
    math(EXPR index "${index} + 1")
endforeach()

string(APPEND header
    "    // Number of elements in the namedResourceList and originalFileNames arrays.\n"
    "    const int namedResourceListSize = ${index};\n\n"
    "    extern const char* namedResourceList[];\n"
    "    extern const char* originalFilenames[];\n\n"
    "    // The data and size of the resource with this variable name, or nullptr and 0.\n"
    "    const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);\n\n"
    "    // The file name a resource was made from, or nullptr.\n"
    "    const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);\n"
    "}\n")

string(APPEND source "namespace ${NAMESPACE}\n{\n${definitions}\n"
    "const char* getNamedResource (const char* resourceNameUTF8, int& numBytes)\n{\n"
    "    unsigned int hash = 0;\n"
    "    if (resourceNameUTF8 != nullptr)\n"
    "        while (*resourceNameUTF8 != 0)\n"
    "            hash = 31 * hash + (unsigned int) *resourceNameUTF8++;\n\n"
    "    switch (hash)\n    {\n${cases}        default: break;\n    }\n\n"
    "    numBytes = 0;\n    return nullptr;\n}\n\n"
    "const char* namedResourceList[] =\n{\n${names}};\n\n"
    "const char* originalFilenames[] =\n{\n${originals}};\n\n"
    "const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8)\n{\n"
    "    if (resourceNameUTF8 != nullptr)\n"
    "        for (int i = 0; i < namedResourceListSize; ++i)\n"
    "            if (std::strcmp (namedResourceList[i], resourceNameUTF8) == 0)\n"
    "                return originalFilenames[i];\n\n"
    "    return nullptr;\n}\n}\n")

write_if_changed("${HEADER}" "${header}")
write_if_changed("${SOURCE}" "${source}")
