# Compiles a help project (.hhp) into output_folder/chm_name, chm_name being the project's "Compiled file".
# chmcmd writes into its working folder even when it fails, so it works in a folder of its own and only a
# finished file is moved into place. It holds exactly the files the project lists; the .chm is remade
# whenever a file beside the project changes.
find_program(CHMCMD chmcmd REQUIRED)

function(vetusweep_help_file target project output_folder chm_name)
    get_filename_component(source_folder ${project} DIRECTORY)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_folder}/*)
    set(work_folder ${CMAKE_CURRENT_BINARY_DIR}/${target}.work)
    add_custom_command(
        OUTPUT ${output_folder}/${chm_name}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${work_folder}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work_folder} ${output_folder}
        COMMAND ${CMAKE_COMMAND} -E chdir ${work_folder} ${CHMCMD} --no-html-scan --verbosity 0 ${project}
        COMMAND ${CMAKE_COMMAND} -E rename ${work_folder}/${chm_name} ${output_folder}/${chm_name}
        DEPENDS ${sources}
        COMMENT "Compiling ${chm_name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output_folder}/${chm_name})
endfunction()
