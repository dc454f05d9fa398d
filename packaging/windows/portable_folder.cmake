# Puts together the portable folder of the Windows programs (cmake -P):
# the programs, exactly the DLLs they load, found from their imports
# (objdump -p) among DLL_DIRS and followed from DLL to DLL, the Qt plugins
# that Qt loads by name with their own imports, Qt's Russian dialog texts,
# the function database, the licences and a short README.txt. Everything is
# stripped of what running it does not need.
#
# -DFOLDER= -DPROGRAMS=a^b -DQT_PREFIX= -DDLL_DIRS=a;b -DOBJDUMP= -DSTRIP=
# -DSOURCE_DIR= -DVERSION=
cmake_minimum_required(VERSION 3.25)
string(REPLACE "^" ";" PROGRAMS "${PROGRAMS}")
set(system "")
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})

# The plugins Qt loads by name, as <folder under plugins>/<file>: the
# Windows platform, the offscreen one that --export-preview draws on.
set(plugins platforms/qwindows.dll platforms/qoffscreen.dll)
if(EXISTS ${QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll)
  list(APPEND plugins styles/qwindowsvistastyle.dll)
endif()

# The DLLs `binary` imports, by name, lower case.
function(imports_of binary out)
  execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objdump cannot read ${binary}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE "DLL Name: " "" name "${line}")
    string(STRIP "${name}" name)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(binaries ${PROGRAMS})
foreach(plugin ${plugins})
  get_filename_component(plugin_dir ${plugin} DIRECTORY)
  file(COPY ${QT_PREFIX}/plugins/${plugin} DESTINATION ${FOLDER}/${plugin_dir})
  list(APPEND binaries ${QT_PREFIX}/plugins/${plugin})
endforeach()

set(shipped "")
while(binaries)
  list(POP_FRONT binaries binary)
  imports_of(${binary} names)
  foreach(name ${names})
    string(TOLOWER ${name} key)
    if(key IN_LIST shipped OR key IN_LIST system)
      continue()
    endif()
    set(found "")
    foreach(dir ${DLL_DIRS})
      file(GLOB candidates ${dir}/*.dll)
      foreach(candidate ${candidates})
        get_filename_component(candidate_name ${candidate} NAME)
        string(TOLOWER ${candidate_name} candidate_key)
        if(candidate_key STREQUAL key)
          set(found ${candidate})
          break()
        endif()
      endforeach()
      if(found)
        break()
      endif()
    endforeach()
    if(found)
      list(APPEND shipped ${key})
      file(COPY ${found} DESTINATION ${FOLDER})
      list(APPEND binaries ${found})
    else()
      list(APPEND system ${key})
    endif()
  endforeach()
endwhile()

foreach(program ${PROGRAMS})
  file(COPY ${program} DESTINATION ${FOLDER})
endforeach()
file(GLOB_RECURSE binaries_shipped ${FOLDER}/*.exe ${FOLDER}/*.dll)
foreach(binary ${binaries_shipped})
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${binary}")
  endif()
endforeach()

# Qt finds its plugins and translations beside the program.
file(WRITE ${FOLDER}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
if(EXISTS /usr/share/qt6/translations/qtbase_ru.qm)
  file(COPY /usr/share/qt6/translations/qtbase_ru.qm DESTINATION ${FOLDER}/translations)
endif()
file(COPY ${SOURCE_DIR}/data/zelkor.dbf ${SOURCE_DIR}/LICENSE DESTINATION ${FOLDER})
file(COPY ${QT_PREFIX}/licenses/ DESTINATION ${FOLDER}/licenses/qt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${FOLDER}/README.txt @ONLY NEWLINE_STYLE CRLF)

list(SORT shipped)
string(REPLACE ";" ", " shipped_text "${shipped}")
message(STATUS "DLLs shipped: ${shipped_text}")
