# cmake -DMAP=site -DBRON=web/templates/sw.js -DPAGINA=web/templates/index.html
#       -DSTIJL=web/stijl.css -DVERSIE=1.0.0 -P stempel.cmake
# Writes the three files that name the build. MAP/index.html gets the version as --version says it
# and a build mark, a hash over the page's template, its style (STIJL) and every other file, so a
# teacher sees which build a pupil has; the page asks for its files by that mark, and so does
# MAP/stijl.css for the font, so that no cache mixes two builds. index.html also gets the game's
# size for the loading's progress. MAP/sw.js gets the list of
# every file of the site with its content's SHA-256 and a stamp over them all: the service worker
# keeps exactly these files, checked byte for byte, and changes exactly when one of them does. The
# list lives here alone.
function(hash_over bestanden uitkomst)
  set(alles "")
  foreach(bestand ${bestanden})
    file(SHA256 ${bestand} hash)
    get_filename_component(naam ${bestand} NAME)
    string(APPEND alles "${naam}${hash}")
  endforeach()
  string(SHA256 stempel "${alles}")
  string(SUBSTRING ${stempel} 0 16 stempel)
  set(${uitkomst} ${stempel} PARENT_SCOPE)
endfunction()

# The mark covers the files in MAP's folders too (the manifest's screenshots), which the worker
# does not keep.
file(GLOB_RECURSE alle LIST_DIRECTORIES false ${MAP}/*)
list(FILTER alle EXCLUDE REGEX "/(sw\\.js|index\\.html|stijl\\.css)$")
list(SORT alle)
hash_over("${PAGINA};${STIJL};${alle}" BOUW)
file(GLOB bestanden LIST_DIRECTORIES false ${MAP}/*)
list(FILTER bestanden EXCLUDE REGEX "/(sw\\.js|index\\.html|stijl\\.css)$")
list(SORT bestanden)
string(SUBSTRING ${BOUW} 0 8 BOUW)
file(SIZE ${MAP}/landwijzer.wasm WASM_GROOTTE)  # for the loading's progress
configure_file(${PAGINA} ${MAP}/index.html @ONLY)
configure_file(${STIJL} ${MAP}/stijl.css @ONLY)

list(APPEND bestanden ${MAP}/index.html ${MAP}/stijl.css)
list(SORT bestanden)
hash_over("${bestanden}" STEMPEL)
# As JSON in a string of sw.js, so the worker's source is a script before the build fills it in.
set(BESTANDEN "")
foreach(bestand ${bestanden})
  file(SHA256 ${bestand} hash)
  get_filename_component(naam ${bestand} NAME)
  string(APPEND BESTANDEN ",[\"${naam}\",\"${hash}\"]")
endforeach()
string(SUBSTRING "${BESTANDEN}" 1 -1 BESTANDEN)
set(BESTANDEN "[${BESTANDEN}]")
configure_file(${BRON} ${MAP}/sw.js @ONLY)
