# Writes the AppStream metainfo with its <releases> taken from the package's
# changelog (Debian format): one <release> for each entry, newest first, with
# the entry's version, the date of its trailer line and its bullets as a list.
# The newest entry must be the project's version. The home page (ending in
# "/") takes the place of each %HOMEPAGE%.
#
# usage: cmake -DMETAINFO=IN -DCHANGELOG=FILE -DVERSION=X.Y.Z -DHOMEPAGE=URL/ -DOUTPUT=OUT
#              -P metainfo_releases.cmake
foreach(variable METAINFO CHANGELOG VERSION HOMEPAGE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "metainfo_releases.cmake: ${variable} is not set")
  endif()
endforeach()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

function(xml_escaped text result)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The bullet being read, joined from its lines, goes into the entry's list.
macro(end_bullet)
  if(NOT bullet STREQUAL "")
    xml_escaped("${bullet}" escaped)
    string(APPEND items "          <li>${escaped}</li>\n")
    set(bullet "")
  endif()
endmacro()

file(STRINGS "${CHANGELOG}" lines ENCODING UTF-8)
set(releases "")
set(newest "")
set(release_version "")
set(items "")
set(bullet "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
    set(release_version "${CMAKE_MATCH_1}")
    if(newest STREQUAL "")
      set(newest "${release_version}")
    endif()
    set(items "")
    set(bullet "")
  elseif(line MATCHES "^  \\* (.*)$")
    end_bullet()
    set(bullet "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    +(.*)$" AND NOT bullet STREQUAL "")
    string(APPEND bullet " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    end_bullet()
    if(release_version STREQUAL "")
      message(FATAL_ERROR "${CHANGELOG}: a trailer line without an entry")
    endif()
    set(day "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_3}")
    list(FIND months "${CMAKE_MATCH_2}" month)
    if(month LESS 0)
      message(FATAL_ERROR "${CHANGELOG}: no month '${CMAKE_MATCH_2}' in '${line}'")
    endif()
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month "0${month}")
    endif()
    if(day LESS 10)
      set(day "0${day}")
    endif()
    string(APPEND releases
      "    <release version=\"${release_version}\" date=\"${year}-${month}-${day}\">\n"
      "      <description>\n        <ul>\n${items}        </ul>\n      </description>\n"
      "    </release>\n")
    set(release_version "")
  endif()
endforeach()

if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: the newest entry is '${newest}', not the project's version ${VERSION}")
endif()

# The releases take the place of the comment that marks it in the metainfo.
file(READ "${METAINFO}" metainfo)
string(REGEX MATCH "  <!-- [^\n]*<releases>[^\n]*-->\n" marker "${metainfo}")
if(marker STREQUAL "")
  message(FATAL_ERROR "${METAINFO}: no comment line that marks the place of <releases>")
endif()
string(REPLACE "${marker}" "  <releases>\n${releases}  </releases>\n" metainfo "${metainfo}")
xml_escaped("${HOMEPAGE}" homepage)
string(REPLACE "%HOMEPAGE%" "${homepage}" metainfo "${metainfo}")
file(WRITE "${OUTPUT}.new" "${metainfo}")
# Rewritten only when different, so that nothing after it is redone for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
