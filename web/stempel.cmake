# cmake -DMAP=site -DBRON=web/sw.js -P stempel.cmake: writes MAP/sw.js with @STEMPEL@ replaced by
# a hash over every file of the site, so the service worker changes exactly when a file does.
file(GLOB bestanden LIST_DIRECTORIES false ${MAP}/*)
list(FILTER bestanden EXCLUDE REGEX "/sw\\.js$")
list(SORT bestanden)
set(alles "")
foreach(bestand ${bestanden})
  file(SHA256 ${bestand} hash)
  string(APPEND alles "${bestand}${hash}")
endforeach()
string(SHA256 STEMPEL "${alles}")
string(SUBSTRING ${STEMPEL} 0 16 STEMPEL)
configure_file(${BRON} ${MAP}/sw.js @ONLY)
