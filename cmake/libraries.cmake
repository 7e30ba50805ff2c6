# The libraries, bottom up. The walls between them are the include rules:
# platform/ knows nothing of ours; engine/ headers see only platform/.
quelbin_library(platform_text      platform/text)
quelbin_library(platform_dos       platform/dos       platform_text)
quelbin_library(platform_ver       platform/ver       platform_dos platform_text)
quelbin_library(platform_profile   platform/profile   platform_dos platform_text)
quelbin_library(platform_win       platform/win       platform_text Qt6::Widgets)
quelbin_library(platform_framework platform/framework platform_profile platform_win platform_text Qt6::Widgets Qt6::PrintSupport)

quelbin_library(quelbin_resources  resources          platform_framework platform_text)

quelbin_library(quelbin_engine     engine             platform_framework platform_profile platform_win platform_ver platform_dos platform_text)

quelbin_library(quelbin_app        app                quelbin_engine quelbin_resources platform_framework platform_profile platform_win platform_text Qt6::Widgets)

# The engine defines members of the main window that app/ declares: the two
# libraries stand on each other.
target_link_libraries(quelbin_engine PUBLIC quelbin_app)
