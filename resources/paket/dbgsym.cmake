# Run by CPack after it has written the packages. CMake 3.25 writes the -dbgsym
# package with md5sums that name its staging directory instead of the installed
# paths, with executable .debug files, and without the documentation link that
# every Debian package needs; this puts the three right, as debhelper would.
foreach(paket IN LISTS CPACK_PACKAGE_FILES)
    if(NOT paket MATCHES "\\.ddeb$")
        continue()
    endif()
    set(baum "${paket}.baum")
    file(REMOVE_RECURSE "${baum}")
    execute_process(COMMAND dpkg-deb -R "${paket}" "${baum}" COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE "${baum}" "${baum}/usr/*")
    list(SORT dateien)
    set(summen "")
    foreach(datei IN LISTS dateien)
        file(CHMOD "${baum}/${datei}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(MD5 "${baum}/${datei}" summe)
        string(APPEND summen "${summe}  ${datei}\n")
    endforeach()
    file(WRITE "${baum}/DEBIAN/md5sums" "${summen}")
    file(MAKE_DIRECTORY "${baum}/usr/share/doc")
    file(CREATE_LINK weidefehde "${baum}/usr/share/doc/weidefehde-dbgsym" SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group -b "${baum}" "${paket}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${baum}")
endforeach()
