#include <gtest/gtest.h>

#include "tests/SourceRoot.h"
#include <cstdio>
#include <filesystem>
#include <string>

// Every HLSL program of the game through glslangValidator's HLSL front end in shader model 2/3
// compatibility: wine's compiler cannot build the pixel programs that sample textures, so syntax,
// types and names are checked here for what the players' D3DX compiles.
namespace {

namespace fs = std::filesystem;

fs::path ShaderFolder() { return fs::path(SourceRoot) / "data" / "shaders"; }

// The validator's verdict and its messages.
bool Validate(const fs::path& file, const char* stage, std::string& output) {
    const std::string command = "glslangValidator --hlsl-dx9-compatible -V -D -e main -S " + std::string(stage) +
                                " -o /dev/null \"" + file.string() + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return pclose(pipe) == 0;
}

TEST(ShaderSyntax, EveryHlslProgramPassesTheValidator) {
    ASSERT_EQ(std::system("glslangValidator -v > /dev/null 2>&1"), 0) << "glslangValidator is not installed";
    const fs::path folder = ShaderFolder();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        const char* stage = extension == ".hlsl_v" ? "vert" : extension == ".hlsl_f" ? "frag" : nullptr;
        if (!stage) continue;
        std::string output;
        EXPECT_TRUE(Validate(entry.path(), stage, output)) << output;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no HLSL programs in " << folder;
}

TEST(ShaderSyntax, TheValidatorRejectsAnUndeclaredName) {
    const fs::path file = fs::temp_directory_path() / "kexo_shader_syntax_bad.hlsl_f";
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("sampler2D Atlas : register(s0);\n"
                   "float4 main(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(Atlas, uv) * Tint; }\n",
                   out);
        std::fclose(out);
    }
    std::string output;
    EXPECT_FALSE(Validate(file, "frag", output));
    EXPECT_NE(output.find("Tint"), std::string::npos) << output;
    fs::remove(file);
}

}  // namespace
