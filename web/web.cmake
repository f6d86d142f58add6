# The game for the web page: the same game and console core compiled by emscripten (emcmake cmake),
# with the web device and the page's files in one folder, site/, that any static host can serve.
# Included by the root CMakeLists.txt when the compiler is emscripten's.

# The game and the console core with the web device; nothing of the terminal, the sound card or
# the headless device.
landwijzer_bronnen(web_bronnen console console/web ${LANDWIJZER_SPELKAMERS})

set(web_site ${CMAKE_BINARY_DIR}/site)
add_executable(landwijzer ${web_bronnen} ${CMAKE_SOURCE_DIR}/app/web_main.cpp)
target_include_directories(landwijzer PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(landwijzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_site})
# Small and fast, without the debug information of the default build type.
target_compile_options(landwijzer PRIVATE -O2 -g0)
# Asyncify lets the game's blocking waits hand control back to the page. The game throws no
# exception on its way (a throw would be a fault in the source, and aborts), so none are built in.
target_link_options(landwijzer PRIVATE
  -O2 -g0
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE -sEXPORT_NAME=LandwijzerModule
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_lw_meer_tijd,_lw_minder_beweging,_lw_aantal_spelers
  -sINITIAL_MEMORY=16777216)

# The page: its manifest next to the program, its scripts as one bundle (below); its page, style
# and service worker are templates (templates/, stijl.css) that the build fills in.
set(web_gekopieerd)
foreach(naam manifest.webmanifest)
  add_custom_command(OUTPUT ${web_site}/${naam}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${naam} ${web_site}/${naam}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${naam} VERBATIM)
  list(APPEND web_gekopieerd ${web_site}/${naam})
endforeach()

# The page's modules, one job a file in the source, go out as one script, bundled and minified by
# esbuild: a host on HTTP/1.1 serves six requests at a time, each a round trip on a slow line.
# A classic script, not a module: a page opened from disk runs it too, and says what it needs.
# esbuild comes from npm as web/package-lock.json pins it (its own binary an optional dependency
# of the same lock), installed into the build folder.
# node itself: emcmake's emulator setting adds a flag that newer Node.js versions refuse.
find_program(WEB_NODE NAMES node nodejs REQUIRED)
find_program(WEB_NPM npm REQUIRED)
set(web_bundelaar ${CMAKE_BINARY_DIR}/bundelaar)
file(MAKE_DIRECTORY ${web_bundelaar})
add_custom_command(OUTPUT ${web_bundelaar}/node_modules/.package-lock.json
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/package.json
          ${CMAKE_SOURCE_DIR}/web/package-lock.json ${web_bundelaar}
  COMMAND ${WEB_NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
  WORKING_DIRECTORY ${web_bundelaar}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/package.json ${CMAKE_SOURCE_DIR}/web/package-lock.json VERBATIM)
file(GLOB web_modules CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.js)
add_custom_command(OUTPUT ${web_site}/pagina.js
  COMMAND ${WEB_NODE} ${web_bundelaar}/node_modules/esbuild/bin/esbuild
          ${CMAKE_SOURCE_DIR}/web/pagina.js --bundle --format=iife --minify --log-level=warning
          --outfile=${web_site}/pagina.js
  DEPENDS ${web_modules} ${web_bundelaar}/node_modules/.package-lock.json VERBATIM)
list(APPEND web_gekopieerd ${web_site}/pagina.js)

# The font: DejaVu Sans Mono from Debian's fonts-dejavu-core, cut down to the 256 glyphs of code
# page 437 by fonttools' pyftsubset, with its licence. The glyphs' code points come from the
# game's own table, written out by a small program of the same compiler that node runs.
add_executable(cp437_tekens ${CMAKE_SOURCE_DIR}/app/cp437_tekens.cpp
               ${CMAKE_SOURCE_DIR}/console/cp437.cpp)
target_include_directories(cp437_tekens PRIVATE ${CMAKE_SOURCE_DIR})
# Compiled at once rather than fetched: the glue of this emscripten would fetch() a path in node.
target_link_options(cp437_tekens PRIVATE -sENVIRONMENT=node -sNODERAWFS -sWASM_ASYNC_COMPILATION=0)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cp437_tekens.txt
  COMMAND ${WEB_NODE} $<TARGET_FILE:cp437_tekens>
          ${CMAKE_BINARY_DIR}/cp437_tekens.txt
  DEPENDS cp437_tekens VERBATIM)
set(web_dejavu /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
set(web_dejavu_licentie /usr/share/doc/fonts-dejavu-core/copyright)
find_program(PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${web_site}/DejaVuSansMono-cp437.woff
  COMMAND ${PYFTSUBSET} ${web_dejavu} --unicodes-file=${CMAKE_BINARY_DIR}/cp437_tekens.txt
          --flavor=woff --no-hinting --layout-features= --name-IDs=0,1,2,3,4,5,6,13,14
          --output-file=${web_site}/DejaVuSansMono-cp437.woff
  DEPENDS ${web_dejavu} ${CMAKE_BINARY_DIR}/cp437_tekens.txt VERBATIM)
add_custom_command(OUTPUT ${web_site}/DejaVuSansMono-LICENTIE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dejavu_licentie} ${web_site}/DejaVuSansMono-LICENTIE.txt
  DEPENDS ${web_dejavu_licentie} VERBATIM)

# The icons of the manifest, drawn by a small script.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_pictogrammen ${web_site}/pictogram-192.png ${web_site}/pictogram-512.png
    ${web_site}/pictogram-maskable-512.png)
add_custom_command(OUTPUT ${web_pictogrammen}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/pictogram.py ${web_site}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/pictogram.py VERBATIM)

# The manifest's screenshots, the same as the software centres show (docs/screenshots/), in a
# folder of their own: for an install dialog, not kept by the service worker.
set(web_schermafdrukken)
foreach(naam titel.png vraag-telefoon.png)
  add_custom_command(OUTPUT ${web_site}/schermafdrukken/${naam}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/screenshots/${naam}
            ${web_site}/schermafdrukken/${naam}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/${naam} VERBATIM)
  list(APPEND web_schermafdrukken ${web_site}/schermafdrukken/${naam})
endforeach()

set(web_bestanden ${web_gekopieerd} ${web_site}/DejaVuSansMono-cp437.woff
    ${web_site}/DejaVuSansMono-LICENTIE.txt ${web_pictogrammen} ${web_schermafdrukken})

# The page, its style and the service worker name the build: index.html its version and a mark of
# the build, by which it and stijl.css ask for the other files, sw.js every file it keeps with the
# hash of its content (web/stempel.cmake).
add_custom_command(OUTPUT ${web_site}/sw.js ${web_site}/index.html ${web_site}/stijl.css
  COMMAND ${CMAKE_COMMAND} -DMAP=${web_site} -DBRON=${CMAKE_SOURCE_DIR}/web/templates/sw.js
          -DPAGINA=${CMAKE_SOURCE_DIR}/web/templates/index.html
          -DSTIJL=${CMAKE_SOURCE_DIR}/web/stijl.css -DVERSIE=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/web/stempel.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/templates/sw.js ${CMAKE_SOURCE_DIR}/web/templates/index.html
          ${CMAKE_SOURCE_DIR}/web/stijl.css ${CMAKE_SOURCE_DIR}/web/stempel.cmake
          ${web_bestanden} landwijzer VERBATIM)

# The whole game in one file, for a disk, a stick or a mail: the page with its style, scripts,
# game and font inside it (web/een_bestand.mjs).
set(web_een_bestand ${CMAKE_BINARY_DIR}/landwijzer.html)
add_custom_command(OUTPUT ${web_een_bestand}
  COMMAND ${WEB_NODE} ${CMAKE_SOURCE_DIR}/web/een_bestand.mjs ${web_site} ${web_een_bestand}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/een_bestand.mjs ${web_site}/index.html ${web_site}/stijl.css
          ${web_bestanden} landwijzer VERBATIM)
add_custom_target(web_pagina ALL
  DEPENDS ${web_bestanden} ${web_site}/sw.js ${web_site}/index.html ${web_site}/stijl.css
          ${web_een_bestand})
