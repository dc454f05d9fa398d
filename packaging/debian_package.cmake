# The Debian packages of the install tree, built by CPack (cpack -G DEB; make
# deb). Their version is the project's, their architecture dpkg's; the binaries
# are stripped and their library dependencies computed by dpkg-shlibdeps.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# Whoever builds a package for others names themselves here; the default is
# no one's address (the .invalid domain never resolves).
set(ZELKOR_PACKAGE_MAINTAINER "The Zelkor project <zelkor@zelkor.invalid>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

# Two packages, one for each audience: zelkor-fs (the tool, its manual page,
# completions, schemas and the starter database; no Qt) and zelkor (the
# editor and its desktop files), which depends on zelkor-fs of the same
# version. Every install rule without a component of its own belongs to the
# tool (CMAKE_INSTALL_DEFAULT_COMPONENT_NAME); the editor's name theirs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Each package's description begins with its own synopsis line; an empty
# common summary keeps CPack from putting the project's before it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_COMPONENTS_ALL ${ZELKOR_TOOL_COMPONENT})
if(TARGET zelkor)
  list(APPEND CPACK_COMPONENTS_ALL ${ZELKOR_EDITOR_COMPONENT})
endif()
string(TOUPPER ${ZELKOR_TOOL_COMPONENT} tool)
string(TOUPPER ${ZELKOR_EDITOR_COMPONENT} editor)

set(CPACK_DEBIAN_${tool}_PACKAGE_NAME zelkor-fs)
set(CPACK_DEBIAN_${tool}_PACKAGE_SECTION utils)
# Lines of at most 80 characters, as the Description field wants them.
string(JOIN "\n" CPACK_DEBIAN_${tool}_DESCRIPTION
  "command-line tool for the menu files of Siemens x65-x75 phones"
  "zelkor-fs reads, writes and checks the menu and list files of Siemens"
  "x65-x75 phones: the compact binary .fs files that describe the phone's"
  "menus, together with the companion .properties files that hold their texts."
  "It dumps a menu file as JSON and builds one from JSON, checks and compares"
  "menu files and finds what is missing in a folder of menus, for scripts; it"
  "needs no graphical libraries."
  ""
  "The package holds the tool, its manual page, completions for bash, zsh and"
  "fish, JSON schemas of its output and the starter function database.")

set(CPACK_DEBIAN_${editor}_PACKAGE_NAME zelkor)
set(CPACK_DEBIAN_${editor}_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_${editor}_PACKAGE_DEPENDS "zelkor-fs (= ${PROJECT_VERSION})")
# Qt's own dialogs (file dialogs, message box buttons) in Russian.
set(CPACK_DEBIAN_${editor}_PACKAGE_RECOMMENDS qt6-translations-l10n)
string(JOIN "\n" CPACK_DEBIAN_${editor}_DESCRIPTION
  "editor for the menu files of Siemens x65-x75 phones"
  "Zelkor edits the menu and list files of Siemens x65-x75 phones: the compact"
  "binary .fs files that describe the phone's menus (the menu's name and icon,"
  "its softkeys, and its items with their icons, functions and display"
  "conditions), together with the companion .properties files that hold their"
  "texts. It shows phone functions by English or Russian names from a function"
  "database that can be extended, and writes both files back byte for byte."
  ""
  "File managers show menu files by the editor's picture of the phone screen."
  "The command-line tool comes in the package zelkor-fs.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELKOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Owned by root (CPack's archives always are), 0755 folders and 0644 control files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
