# Sets variable to the user's XDG data folder at install time: $XDG_DATA_HOME, else ~/.local/share.
function(vetusweep_xdg_data_home variable)
    # The XDG rules ignore a relative XDG_DATA_HOME.
    set(folder "$ENV{XDG_DATA_HOME}")
    if(NOT IS_ABSOLUTE "${folder}")
        if("$ENV{HOME}" STREQUAL "")
            message(FATAL_ERROR "Neither XDG_DATA_HOME nor HOME is set: no folder for the user's entries")
        endif()
        set(folder "$ENV{HOME}/.local/share")
    endif()
    set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
