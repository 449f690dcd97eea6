# Marks the files of one web build with one build id, the start of the SHA-256 of midpoints.js: the
# script names the id at its end, the page names it and loads its files by it, and the page lists
# the build's other files with their sizes, for the offline copy to keep them whole.
#   cmake -DSITE=dir -P stamp.cmake
file(SHA256 ${SITE}/midpoints.js hash)
string(SUBSTRING ${hash} 0 16 id)
file(APPEND ${SITE}/midpoints.js "\nvar midpoints_build = \"${id}\";\n")
# Files whose content a page of another build must never get carry the id in their address.
set(files)
foreach(name page.css start.js qrcode.js manifest.webmanifest midpoints-64.png midpoints-192.png midpoints-512.png)
  file(SIZE ${SITE}/${name} size)
  if(name MATCHES "\\.(js|css)$")
    list(APPEND files "${name}?b=${id}:${size}")
  else()
    list(APPEND files "${name}:${size}")
  endif()
endforeach()
list(JOIN files " " files)
foreach(name index.html sw.js)
  file(READ ${SITE}/${name} text)
  string(REPLACE "@BUILD@" "${id}" text "${text}")
  string(REPLACE "@FILES@" "${files}" text "${text}")
  file(WRITE ${SITE}/${name} "${text}")
endforeach()
