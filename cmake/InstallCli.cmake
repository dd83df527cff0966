# Runs at install time, after the program is in ${CMAKE_INSTALL_PREFIX}: vetusweep-cli, its manual page and
# its bash and zsh completions. Needs VETUSWEEP_CLI (the built program) and VETUSWEEP_CLI_SOURCES (the
# folder of the page and the completions).

# The per-user install is the one of InstallUserEntries.cmake (no DESTDIR) into the default installation
# folder of the top CMakeLists.txt: its files go where the user's shell, man and completion look, the
# program in the XDG user executable folder. A DESTDIR or another prefix keeps the prefix's own layout.
if(NOT EXISTS "${VETUSWEEP_CLI}")
    message(FATAL_ERROR "${VETUSWEEP_CLI} is missing: build the target vetusweep-cli first")
endif()

set(per_user FALSE)
if("$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "")
    cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
    cmake_path(SET user_folder NORMALIZE "$ENV{HOME}/.local/opt/vetusweep/")
    if(prefix STREQUAL user_folder)
        set(per_user TRUE)
    endif()
endif()

if(per_user)
    include("${CMAKE_CURRENT_LIST_DIR}/XdgDataHome.cmake")
    vetusweep_xdg_data_home(data_folder)
    set(program_folder "$ENV{HOME}/.local/bin")
else()
    set(data_folder "${CMAKE_INSTALL_PREFIX}/share")
    set(program_folder "${CMAKE_INSTALL_PREFIX}/bin")
endif()

file(INSTALL "${VETUSWEEP_CLI}" DESTINATION "${program_folder}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL "${VETUSWEEP_CLI_SOURCES}/vetusweep-cli.1" DESTINATION "${data_folder}/man/man1")
file(INSTALL "${VETUSWEEP_CLI_SOURCES}/completions/vetusweep-cli.bash"
     DESTINATION "${data_folder}/bash-completion/completions" RENAME vetusweep-cli)
file(INSTALL "${VETUSWEEP_CLI_SOURCES}/completions/_vetusweep-cli" DESTINATION "${data_folder}/zsh/site-functions")
