# Marks the files of one web build with one build id: the script names the id at its end, the page
# names it and loads its files by it, and the page lists the build's other files with their sizes,
# for the offline copy to keep them whole. The id is the start of a SHA-256 over every file of the
# build, each by its name and its own SHA-256, so that a change to any one of them makes a new build.
#   cmake -DSITE=dir -P stamp.cmake
set(hashes)
foreach(name midpoints.js index.html sw.js page.css start.js qrcode.js manifest.webmanifest midpoints-64.png
        midpoints-192.png midpoints-512.png gallery.html gallery.css gallery.js tiles.js jsqr.js)
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND hashes "${name}:${hash}")
endforeach()
string(SHA256 hash "${hashes}")
string(SUBSTRING ${hash} 0 16 id)
file(APPEND ${SITE}/midpoints.js "\nvar midpoints_build = \"${id}\";\n")
file(APPEND ${SITE}/gallery.js "\nvar midpoints_build = \"${id}\";\n")
# The gallery's page names the build before its size is listed.
file(READ ${SITE}/gallery.html text)
string(REPLACE "@BUILD@" "${id}" text "${text}")
file(WRITE ${SITE}/gallery.html "${text}")
# Files whose content a page of another build must never get carry the id in their address.
set(files)
foreach(name page.css start.js qrcode.js manifest.webmanifest midpoints-64.png midpoints-192.png midpoints-512.png
        gallery.html gallery.css gallery.js tiles.js jsqr.js)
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
