# The libraries, bottom up. Each links only what its folders may include
# (the table of walls in scripts/check-includes, which checks these links
# too): platform/ knows nothing of ours, the engine stands on the platform
# below the framework, and the windows (app/, dialogs/, print/, tipbars/)
# are one library on top of everything. The platform pieces below the
# framework keep Qt out of their headers, so they link it privately and
# give it to no one above them.
quelbin_library(platform_text      platform/text)
quelbin_library(platform_dos       platform/dos       platform_text)
quelbin_library(platform_image     platform/image     platform_dos platform_text)
quelbin_library(platform_ver       platform/ver       platform_image platform_dos platform_text)
quelbin_library(platform_profile   platform/profile   platform_dos platform_text)
quelbin_library(platform_win       platform/win       platform_text PRIVATE Qt6::Widgets)
quelbin_library(platform_framework platform/framework platform_profile platform_win platform_image platform_text
                Qt6::Widgets Qt6::PrintSupport)

# The names of the string-table ids: headers only, for every layer above.
quelbin_library(quelbin_ids        ids)

quelbin_library(quelbin_resources  resources          platform_framework platform_text quelbin_ids)

quelbin_library(quelbin_engine     engine
                platform_profile platform_win platform_ver platform_image platform_dos platform_text quelbin_ids)

quelbin_library(quelbin_searchfile searchfile         quelbin_engine)
quelbin_library(quelbin_trashcan   trashcan           quelbin_engine)

quelbin_library(quelbin_app        "app;dialogs;print;tipbars"
                quelbin_searchfile quelbin_trashcan quelbin_engine quelbin_resources
                platform_framework platform_profile platform_win platform_text Qt6::Widgets)
