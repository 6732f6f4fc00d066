# The programs find their files relative to bin/:
#   data/content     the text content, as it is in the source tree
#   data/generated   built content that ships with the app
#   data/npm         the pinned third-party archives
#   served           built content that the sandbox hands out
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data/generated ${CMAKE_BINARY_DIR}/served)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/data/content SYMBOLIC)
file(CREATE_LINK ${MIRRORLING_NPM} ${CMAKE_BINARY_DIR}/data/npm SYMBOLIC)

add_custom_target(generated_content ALL)

# Runs `TOOL OUTPUT_FOLDER NPM_FOLDER ARGS...`. What the tool writes below app/ lands in data/generated and what it
# writes below served/ lands in served. The output is kept in .cache under the hash of INPUTS (the tool's sources and
# data), so that all build trees share one run.
function(mirrorling_generate name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOL" "INPUTS;ARGS")
    set(stamp ${CMAKE_BINARY_DIR}/stamps/${name})
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DTOOL=$<TARGET_FILE:${arg_TOOL}> "-DINPUTS=${arg_INPUTS}"
                "-DARGS=${arg_ARGS}" -DCACHE=${PROJECT_SOURCE_DIR}/.cache -DBUILD=${CMAKE_BINARY_DIR} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/generate.cmake
        DEPENDS ${arg_TOOL} ${arg_INPUTS}
        COMMENT "Generating ${name}"
        VERBATIM)
    add_custom_target(generate_${name} DEPENDS ${stamp})
    add_dependencies(generated_content generate_${name})
    set_property(GLOBAL APPEND PROPERTY MIRRORLING_GENERATED_STAMPS ${stamp})
endfunction()
