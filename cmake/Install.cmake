# The installed game: bin/backswing and share/backswing/content (the shipped content with the
# generated kit configuration document in its kit/ folder). engine::Paths finds the content
# relative to the executable, so the installed prefix can be moved as a whole. CPack turns the
# same layout into a .deb (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

install(TARGETS backswing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/backswing/content)
get_property(kit_document GLOBAL PROPERTY BACKSWING_KIT_DOCUMENT)
install(FILES "${kit_document}" DESTINATION ${CMAKE_INSTALL_DATADIR}/backswing/content/kit)

set(CPACK_PACKAGE_NAME "backswing")
set(CPACK_PACKAGE_VENDOR "Backswing")
set(CPACK_PACKAGE_CONTACT "Backswing developers <dev@backswing.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Backswing, a portrait 3D arcade game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The shared libraries the executable links come from dpkg-shlibdeps; the GL libraries are opened
# at run time and the fonts the interface draws with are read from the system's font folders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core, fonts-wqy-microhei, fonts-noto-ui-core")
include(CPack)
