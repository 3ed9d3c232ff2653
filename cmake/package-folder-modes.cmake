# Run by cpack on the staged files, before they are packed: every folder becomes rwxr-xr-x, as
# Debian requires. Install rules can only narrow the builder's umask, never widen it, so a build
# made under umask 077 would otherwise give folders only root can enter.
file(GLOB_RECURSE staged_folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER staged_folders EXCLUDE REGEX "^$")
foreach(folder ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged_folders})
    if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
        file(CHMOD ${folder} DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
