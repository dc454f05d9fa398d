# The Debian package of the install tree, built by CPack (cpack -G DEB; make
# deb). Its version is the project's, its architecture dpkg's; the binaries
# are stripped and their library dependencies computed by dpkg-shlibdeps.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# Whoever builds a package for others names themselves here; the default is
# no one's address (the .invalid domain never resolves).
set(ZELKOR_PACKAGE_MAINTAINER "The Zelkor project <zelkor@zelkor.invalid>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the menu files of Siemens x65-x75 phones")
# Lines of at most 80 characters, as the Description field wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zelkor edits the menu and list files of Siemens x65-x75 phones: the compact"
  "binary .fs files that describe the phone's menus (the menu's name and icon,"
  "its softkeys, and its items with their icons, functions and display"
  "conditions), together with the companion .properties files that hold their"
  "texts. It shows phone functions by English or Russian names from a function"
  "database that can be extended, and writes both files back byte for byte."
  ""
  "The package also holds zelkor-fs, a command-line tool that dumps a menu file"
  "as JSON, builds one from JSON, checks and compares menu files and finds what"
  "is missing in a folder of menus.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELKOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (file dialogs, message box buttons) in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Owned by root (CPack's archives always are), 0755 folders and 0644 control files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
