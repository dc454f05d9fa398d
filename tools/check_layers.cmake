# Fails when a source file includes a header of a layer above its own, or
# when a file below app/ (or of the command-line tool) includes Qt, or a file
# of app/ other than its editor document (app/editor/editor_document), or
# when a source of app/ lies outside its concept folders (app/files/,
# app/texts/, ...). A layer's subfolders belong to it. Run as
#   cmake -DSOURCE_DIR=<tree> -P tools/check_layers.cmake
#
# The layers, lowest first; each may include its own folder and those before it:
#   base <- vocab <- model <- fsfile <- app <- cli, ui
# res/ holds layouts as data: it may include base/ only, and only ui/ uses it.

cmake_minimum_required(VERSION 3.21)

set(allowed_base base)
set(allowed_vocab base vocab)
set(allowed_model base vocab model)
set(allowed_fsfile base vocab model fsfile)
set(allowed_app base vocab model fsfile app)
set(allowed_res base res)
set(allowed_cli base vocab model fsfile app cli)
set(allowed_ui base vocab model fsfile app res ui)
set(plain_layers base vocab model fsfile res cli)

set(project_folders base vocab model fsfile app res cli ui)
set(failures "")
foreach(layer IN LISTS project_folders)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp"
       "${SOURCE_DIR}/${layer}/*.h.in")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    if(shown MATCHES "^app/[^/]+$")
      list(APPEND failures "${shown}: in app/ outside a folder of its concept")
    endif()
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST project_folders AND NOT folder IN_LIST allowed_${layer})
          list(APPEND failures "${shown}: includes ${folder}/, above ${layer}/")
        endif()
      endif()
      if(line MATCHES "#[ \t]*include[ \t]*<Q")
        if(layer IN_LIST plain_layers)
          list(APPEND failures "${shown}: includes Qt in plain C++")
        elseif(layer STREQUAL "app" AND NOT shown MATCHES "^app/editor/editor_document\\.")
          list(APPEND failures "${shown}: includes Qt outside app/editor/editor_document")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Includes or files against the order of layers:\n${report}")
endif()
message(STATUS "Every include follows the order of layers.")
