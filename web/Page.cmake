# The page: the game compiled by Emscripten, against the libraries that web/build-libraries.sh
# builds from Debian's sources, with the browser's back ends in place of the desktop's.

# SDL2_image's package asks for libjpeg and libpng even with the stb back end, which has its own.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
# Their static packages name the libraries NAME-static; the game links NAME, as on the desktop.
find_package(SDL2 REQUIRED)
foreach(library SDL2_image SDL2_mixer SDL2_ttf)
    find_package(${library} REQUIRED)
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
endforeach()

# What Emscripten's libc++ 13 lacks of C++20.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/libcxx-gaps)
# nanosvg, which the page's SVG rasters use directly (web/build-libraries.sh puts it there).
find_path(NANOSVG_INCLUDE_DIR nanosvg/nanosvgrast.h REQUIRED)
include_directories(SYSTEM ${NANOSVG_INCLUDE_DIR})
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The platform's sources for the page: its own files in platform/web/ take the place of the
# desktop's of the same name; libcurl's client, its certificate store, the picture decoders (the
# browser decodes the page's pictures) and the desktop's program starter go.
function(swap_in_page_platform list)
    file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
    set(sources ${${list}})
    foreach(page_source ${page_sources})
        get_filename_component(name ${page_source} NAME)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/platform/${name})
    endforeach()
    foreach(desktop_only CurlWebClient CertificateStore ImageDecodeWorker ImageDecoder GifDecoder
            JpegDecoder UrlOpener)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/platform/${desktop_only}.cpp)
    endforeach()
    set(${list} ${sources} ${page_sources} PARENT_SCOPE)
endfunction()

# The program becomes TARGET.js with its .wasm and its .data, beside index.html. The .data holds
# the art, at /assets where the program finds it from its working folder /, and the font, where
# the desktop has it.
function(make_page target)
    set(web ${CMAKE_SOURCE_DIR}/web)
    set(out $<TARGET_FILE_DIR:${target}>)
    # The game's texts need Latin, Greek and Cyrillic letters and common signs, a fifth of the font.
    set(font ${CMAKE_BINARY_DIR}/page-data/DejaVuSans.ttf)
    set(system_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    add_custom_command(OUTPUT ${font}
        COMMAND pyftsubset ${system_font} --output-file=${font} --drop-tables+=FFTM
            "--unicodes=U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+FFFD"
        DEPENDS ${system_font} COMMENT "Subsetting DejaVu Sans for the page")
    add_custom_target(page-font DEPENDS ${font})
    add_dependencies(${target} page-font)

    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/app/web/PageHooks.cpp)
    set_target_properties(${target} PROPERTIES SUFFIX .js)
    file(GLOB_RECURSE art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
    set(library ${CMAKE_SOURCE_DIR}/platform/web/FetchWebClient.js)
    set_property(TARGET ${target} PROPERTY LINK_DEPENDS ${art} ${font} ${web}/page.js ${library})
    # CMake's quoting loses the $ of library names: the list goes in a file.
    file(WRITE ${CMAKE_BINARY_DIR}/page-data/library-functions.json
         [=[["$autoResumeAudioContext", "$dynCall"]]=])
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/page-data/library-functions.json
        -sEXPORTED_RUNTIME_METHODS=ccall,FS -lidbfs.js
        "SHELL:--js-library ${library}" "SHELL:--pre-js ${web}/page.js"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${font}@${system_font}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${out}/index.html)
endfunction()
