# The installation folder holds the program directly, with its help file; settings.dat is written there by
# the program.
install(TARGETS vetusweep RUNTIME DESTINATION .)
install(FILES ${VETUSWEEP_HELP_FILE} DESTINATION .)

# Then, for the user who installs: the launcher entry, its icons and the installer record, written by a
# script that reads the XDG folders at install time. vetusweep-register runs from the build folder.
install(CODE "
set(VETUSWEEP_REGISTER [[$<TARGET_FILE:vetusweep-register>]])
set(VETUSWEEP_ICON_FOLDER [[${PROJECT_SOURCE_DIR}/res/icons]])
include([[${CMAKE_CURRENT_LIST_DIR}/InstallUserEntries.cmake]])
")

# vetusweep-cli, its manual page and completions: for the user who installs, or in the prefix's layout.
install(CODE "
set(VETUSWEEP_CLI [[$<TARGET_FILE:vetusweep-cli>]])
set(VETUSWEEP_CLI_SOURCES [[${PROJECT_SOURCE_DIR}/tools/cli]])
include([[${CMAKE_CURRENT_LIST_DIR}/InstallCli.cmake]])
")
