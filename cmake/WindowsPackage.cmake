# The Windows program with everything it loads, installed into one folder: the portable zip
# (CPack) and the installer (NSIS, 64-bit, per user) are both made from that folder.

# Qt's libraries and the plugins the program loads: the Windows platform and style, and the
# offscreen platform for runs without a screen.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
              $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
        DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# Qt's German texts (buttons of the standard dialogs) from Debian's translations: the same
# files serve every platform.
find_file(QUORBEL_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${QUORBEL_QTBASE_DE} DESTINATION translations)

# The MinGW run-time libraries, where the compiler itself finds them.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
    message(FATAL_ERROR "The MinGW compiler does not know where ${dll} is")
  endif()
  install(FILES ${dll_path} DESTINATION .)
endforeach()

# Release builds ship stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Quorbel)
set(CPACK_PACKAGE_VENDOR Quorbel)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Quorbel-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The installer script, filled in with the version and the icon; scripts/build-windows runs
# makensis on it over the installed folder.
set(QUORBEL_NSIS_ICON ${CMAKE_BINARY_DIR}/src/ui/quorbel.ico)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/Quorbel.nsi.in
               ${CMAKE_BINARY_DIR}/Quorbel.nsi @ONLY)
