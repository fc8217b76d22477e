// assetcheck [ROOT]: checks that the code and the content of the tree at ROOT (the source tree by
// default; its assets folder names it too) find every text key, table entry and handler they name. Prints each problem on a line
// of its own and exits 1 when there is any.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "game_settings.hpp"
#include "tools/assetcheck/AssetCheck.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Checks the text keys, static tables and handlers the game's code and content name"};
    std::string root = std::filesystem::path(game_settings::kAssetsDir).parent_path().string();
    cli.add_option("root", root, "source tree holding game/, content/, engine/ and assets/")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::path tree(root);
    if (!std::filesystem::exists(tree / "assets") && std::filesystem::exists(tree / "Localization"))
        tree = std::filesystem::absolute(tree).lexically_normal().parent_path();
    assetcheck::Report report = assetcheck::checkTree(tree);
    for (const std::string& p : report.problems) std::cout << p << "\n";
    std::cout << "assetcheck: " << report.problems.size() << " problem(s), " << report.templatesBuilt
              << " template(s) built\n";
    return report.ok() ? 0 : 1;
}
