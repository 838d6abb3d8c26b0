# Run as cmake -DFOLDER=<folder> -P includes.cmake. Fails when a source under the folder
# includes a file by a path that can leave its layer's include root: one with a ".." in it,
# which the compiler follows from the including file's own folder, or through the root's links
# into the source tree, to any folder beside it; or an absolute path.
file(GLOB_RECURSE sources ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(escapes 0)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*[<\"]([^>\"]*)[>\"]")
      set(path ${CMAKE_MATCH_1})
      if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
        file(RELATIVE_PATH shown ${FOLDER} ${source})
        message("${shown}: #include of ${path} leaves the layer's include root")
        math(EXPR escapes "${escapes} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(escapes GREATER 0)
  message(FATAL_ERROR "${escapes} includes leave their include roots")
endif()
