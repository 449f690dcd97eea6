# Joins files into one, after a first line of its own where one is given.
#   cmake -DOUT=file "-DFILES=a;b;..." [-DHEAD=line] -P join.cmake
set(text "")
if(HEAD)
  set(text "${HEAD}\n")
endif()
foreach(file ${FILES})
  file(READ ${file} part)
  string(APPEND text "${part}")
endforeach()
file(WRITE ${OUT} "${text}")
