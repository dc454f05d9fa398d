# The libraries of a Windows cross build, which the build machine has only
# as sources and headers: GoogleTest is built from Debian's source package,
# and nlohmann-json (headers alone) is used from the build machine's include
# folder through a folder of its own, so that no other host header is seen.
set(ZELKOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "The GoogleTest sources for a cross build")
set(ZELKOR_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The folder of nlohmann/json.hpp")

if(ZELKOR_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZELKOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # The tests are listed when ctest runs, under the emulator (Wine).
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()

set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${ZELKOR_JSON_HEADERS} ${json_include}/nlohmann SYMBOLIC)
file(WRITE ${CMAKE_BINARY_DIR}/json-config/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
  "    INTERFACE_INCLUDE_DIRECTORIES \"${json_include}\")\n"
  "endif()\n")
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/json-config CACHE PATH "" FORCE)
