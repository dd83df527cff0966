# Runs at install time, after the program is in ${CMAKE_INSTALL_PREFIX}: the launcher entry and its
# icons in the user's XDG data folder, and the installer record through which the program finds its
# installation folder. Needs VETUSWEEP_REGISTER and VETUSWEEP_ICON_FOLDER.

# A DESTDIR install stages files for a package: the packager ships a launcher entry and icons under the
# system's own folders, and the staged prefix is not where the program will live. Entries in the home
# folder of whoever builds the package belong in neither, so they are left out.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    message(STATUS "DESTDIR is set: no launcher entry, icons or installer record written")
    return()
endif()
if(NOT EXISTS "${VETUSWEEP_REGISTER}")
    message(FATAL_ERROR "${VETUSWEEP_REGISTER} is missing: build the target vetusweep-register first")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/XdgDataHome.cmake")
vetusweep_xdg_data_home(data_folder)

foreach(size IN ITEMS 16 32 48 64 128)
    file(INSTALL "${VETUSWEEP_ICON_FOLDER}/200-${size}.png"
         DESTINATION "${data_folder}/icons/hicolor/${size}x${size}/apps" RENAME vetusweep.png)
endforeach()

execute_process(
    COMMAND "${VETUSWEEP_REGISTER}" --install-location "${CMAKE_INSTALL_PREFIX}"
            --launcher-file "${data_folder}/applications/vetusweep.desktop"
    OUTPUT_VARIABLE written_files OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE register_result)
if(NOT register_result EQUAL 0)
    message(FATAL_ERROR "vetusweep-register failed (${register_result}); nothing more installed")
endif()
# Listed in install_manifest.txt with the rest, so that the manifest names everything to remove.
string(REPLACE "\n" ";" written_files "${written_files}")
foreach(file IN LISTS written_files)
    message(STATUS "Installing: ${file}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
endforeach()
