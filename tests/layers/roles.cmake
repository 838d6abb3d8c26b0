# Run as cmake -DFOLDER=<folder> -P roles.cmake. Fails when a source of the windows' layers under
# the folder names the services with every role at once (Services, QtServices, TestServices):
# a window is given its roles one by one, so that it can reach only what it uses.
set(wide 0)
foreach(layer cards displays printing settings windows)
  file(GLOB_RECURSE sources ${FOLDER}/${layer}/*.h ${FOLDER}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "(^|[^A-Za-z0-9_])(Qt|Test)?Services([^A-Za-z0-9_]|$)")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown ${FOLDER} ${source})
      string(STRIP "${line}" line)
      message("${shown}: ${line}")
      math(EXPR wide "${wide} + 1")
    endforeach()
  endforeach()
endforeach()
if(wide GREATER 0)
  message(FATAL_ERROR "${wide} lines of the windows name the services instead of their roles")
endif()
