# The libraries, bottom up. Each links only what its folder may include
# (scripts/check-includes holds the walls): platform/ knows nothing of ours,
# the engine stands on the platform below the framework, and the windows
# (app/, dialogs/, print/, tipbars/) are one library on top of everything.
quelbin_library(platform_text      platform/text)
quelbin_library(platform_dos       platform/dos       platform_text)
quelbin_library(platform_image     platform/image     platform_dos platform_text)
quelbin_library(platform_ver       platform/ver       platform_image platform_dos platform_text)
quelbin_library(platform_profile   platform/profile   platform_dos platform_text)
quelbin_library(platform_win       platform/win       platform_text Qt6::Widgets)
quelbin_library(platform_framework platform/framework platform_profile platform_win platform_image platform_text
                Qt6::Widgets Qt6::PrintSupport)

quelbin_library(quelbin_resources  resources          platform_framework platform_text)

quelbin_library(quelbin_engine     engine
                platform_profile platform_win platform_ver platform_image platform_dos platform_text)

quelbin_library(quelbin_searchfile searchfile         quelbin_engine quelbin_resources)
quelbin_library(quelbin_trashcan   trashcan           quelbin_engine quelbin_resources)

quelbin_library(quelbin_app        "app;dialogs;print;tipbars"
                quelbin_searchfile quelbin_trashcan quelbin_engine quelbin_resources
                platform_framework platform_profile platform_win platform_text Qt6::Widgets)
