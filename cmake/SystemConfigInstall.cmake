# wgmouse_install_system_config_file(SOURCE SUBFOLDER NAME COMPONENT)
# Installs SOURCE as NAME into SUBFOLDER of the system configuration folder of
# the prefix the install is made for. GNUInstallDirs gives that folder only for
# the prefix known at configure time; `cmake --install --prefix` and cpack
# choose the prefix later, so the same rule is applied when installing:
# /etc for /usr (and /), /etc/opt/NAME for /opt/NAME, <prefix>/etc otherwise.
function(wgmouse_install_system_config_file source subfolder name component)
  install(CODE "
    set(wgmouse_sysconfdir [[${CMAKE_INSTALL_SYSCONFDIR}]])
    if(IS_ABSOLUTE \"\${wgmouse_sysconfdir}\")
    elseif(CMAKE_INSTALL_PREFIX MATCHES [[^/(usr/?)?$]])
      set(wgmouse_sysconfdir /\${wgmouse_sysconfdir})
    elseif(CMAKE_INSTALL_PREFIX MATCHES [[^/opt/]])
      set(wgmouse_sysconfdir /\${wgmouse_sysconfdir}\${CMAKE_INSTALL_PREFIX})
    else()
      set(wgmouse_sysconfdir \${CMAKE_INSTALL_PREFIX}/\${wgmouse_sysconfdir})
    endif()
    file(INSTALL DESTINATION \"\${wgmouse_sysconfdir}/${subfolder}\" TYPE FILE
         RENAME [[${name}]] FILES [[${source}]])
  " COMPONENT ${component})
endfunction()
