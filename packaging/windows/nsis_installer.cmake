# The Windows installer (cpack -G NSIS in the Windows build):
# zelkor-VERSION-windows-x64-setup.exe installs the portable folder for the
# current user (no administrator rights) into %LOCALAPPDATA%\Programs\Zelkor,
# with a Start-menu entry and an uninstaller that removes everything,
# settings beside the program included. Opening .fs menu files with the
# editor is offered unchecked: other programs use the extension too.
install(DIRECTORY ${ZELKOR_WINDOWS_FOLDER}/ DESTINATION . USE_SOURCE_PERMISSIONS)

set(CPACK_GENERATOR NSIS)
# The values reach NSIS as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME Zelkor)
set(CPACK_PACKAGE_VENDOR Zelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zelkor-${PROJECT_VERSION}-windows-x64-setup)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the menu files of Siemens x65-x75 phones")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zelkor)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zelkor)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
set(CPACK_NSIS_PACKAGE_NAME "Zelkor ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Zelkor ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/zelkor.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/zelkor.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME zelkor.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN zelkor.exe)
set(CPACK_PACKAGE_EXECUTABLES zelkor Zelkor)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The association, opt-in: the menu file type Zelkor.MenuFile in the user's
# own classes; the uninstaller removes it and .fs only where it is still ours.
set(ZELKOR_NSIS_EXTRA_SECTIONS [=[
Section /o "Open .fs menu files with Zelkor" SecAssociate
  WriteRegStr HKCU "Software\Classes\Zelkor.MenuFile" "" "Siemens menu file"
  WriteRegStr HKCU "Software\Classes\Zelkor.MenuFile\DefaultIcon" "" "$INSTDIR\zelkor.exe,0"
  WriteRegStr HKCU "Software\Classes\Zelkor.MenuFile\shell\open\command" "" '"$INSTDIR\zelkor.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.fs" "" "Zelkor.MenuFile"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  Delete "$INSTDIR\zelkor.ini"
  RMDir "$INSTDIR"
  ReadRegStr $0 HKCU "Software\Classes\.fs" ""
  StrCmp $0 "Zelkor.MenuFile" 0 +2
    DeleteRegKey HKCU "Software\Classes\.fs"
  DeleteRegKey HKCU "Software\Classes\Zelkor.MenuFile"
  DeleteRegKey /ifempty HKCU "Software\Zelkor"
]=])
# The template with the sections above (and the page that offers them);
# CPack finds it by its name here.
file(READ NSIS.template.in template)
string(REPLACE "@ZELKOR_NSIS_EXTRA_SECTIONS@" "${ZELKOR_NSIS_EXTRA_SECTIONS}" template "${template}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${template}")
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
include(CPack)
