# quorvex_embed_assets(<target>)
# Compiles assets/ and the two fonts into the target as the Qt resources ":/assets/...". They are
# left uncompressed, so that they are read straight from the program's own pages.
function(quorvex_embed_assets target)
    set(folder "${PROJECT_SOURCE_DIR}/assets")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.svg" "${folder}/*.wav" "${folder}/*.txt")

    foreach(font Quicksand-Bold AndikaNewBasic-B)
        find_file(QUORVEX_FONT_${font} ${font}.ttf REQUIRED
                  PATHS /usr/share/fonts/truetype PATH_SUFFIXES quicksand andikanewbasic)
        set_source_files_properties("${QUORVEX_FONT_${font}}"
                                    PROPERTIES QT_RESOURCE_ALIAS "fonts/${font}.ttf")
        list(APPEND files "${QUORVEX_FONT_${font}}")
    endforeach()

    qt_add_resources(${target} assets PREFIX /assets BASE "${folder}" FILES ${files}
                     OPTIONS --no-compress)
endfunction()
