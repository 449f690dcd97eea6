# Marks the files of one web build with one build id, the start of the SHA-256 of midpoints.js: the
# script says it carries the id, the page checks that, and the service worker's cache is named by it.
#   cmake -DSITE=dir -P stamp.cmake
file(SHA256 ${SITE}/midpoints.js hash)
string(SUBSTRING ${hash} 0 16 id)
file(APPEND ${SITE}/midpoints.js "\nvar midpoints_build = \"${id}\";\n")
foreach(name index.html sw.js)
  file(READ ${SITE}/${name} text)
  string(REPLACE "@BUILD@" "${id}" text "${text}")
  file(WRITE ${SITE}/${name} "${text}")
endforeach()
