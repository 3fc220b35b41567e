// Builds shipped table files from tab-separated sources.
// Usage: make_tables TABLE SOURCE.tsv OUTPUT.DAT [TABLE SOURCE.tsv OUTPUT.DAT ...]
// A source's first line names the fields its columns fill (in any order; the others stay null).
// Values take the escapes \t, \n, \r and \\; a value "@file:PATH" is the content of that file,
// PATH relative to the source's folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "kiv_table_set.h"
#include "table.h"

namespace {

// Always starts with one empty cell, so n tabs give n+1 cells: "a\t\tb" yields "a", "", "b".
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::string unescape(const std::string& cell) {
    std::string out;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // A backslash that ends the cell is kept literally.
        if (cell[i] != '\\' || i + 1 == cell.size()) {
            out += cell[i];
            continue;
        }
        char next = cell[++i];
        // Any other escaped character stands for itself, so "\\\\" gives one backslash and "\\x"
        // gives "x".
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps the referenced file's bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void build(const TTableDef& def, const std::filesystem::path& source, const std::filesystem::path& output) {
    std::ifstream in(source);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    std::string line;
    std::getline(in, line);
    std::vector<int> columnField;
    // columnField maps each source column to its field index; a header naming the same field twice
    // makes the later column overwrite the earlier in each row.
    for (const std::string& name : splitTabs(line)) {
        int found = -1;
        // No break, so if the definition repeats a name the last match wins.
        for (std::size_t i = 0; i < def.Fields.size(); ++i)
            if (def.Fields[i].Name == name) found = int(i);
        if (found < 0) throw std::runtime_error(source.string() + ": " + def.Name + " has no field " + name);
        columnField.push_back(found);
    }
    std::vector<std::vector<TValue>> rows;
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
        if (line.empty()) continue;
        std::vector<std::string> cells = splitTabs(line);
        if (cells.size() != columnField.size())
            throw std::runtime_error(source.string() + ":" + std::to_string(lineNo) + ": wrong number of values");
        // Sized to every field, so fields without a column keep a default-constructed TValue.
        std::vector<TValue> row(def.Fields.size());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::string value = unescape(cells[c]);
            // The prefix check runs after unescaping; substr(6) drops the six characters of
            // "@file:".
            if (value.starts_with("@file:")) value = readFile(source.parent_path() / value.substr(6));
            row[std::size_t(columnField[c])] = TValue(value);
        }
        rows.push_back(std::move(row));
    }
    std::filesystem::create_directories(output.parent_path());
    // Any existing output is removed before CreateTableFile writes it afresh.
    std::filesystem::remove(output);
    CreateTableFile(output.string(), def, rows);
}

}  // namespace

int main(int argc, char** argv) {
    // Arguments must come in whole triples, at least one.
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::cerr << "usage: " << argv[0] << " TABLE SOURCE.tsv OUTPUT.DAT [...]\n";
        return 2;
    }
    try {
        // The first failing triple ends the run with exit code 1, while outputs already built stay
        // on disk.
        for (int i = 1; i + 2 < argc; i += 3) build(KivTableDef(argv[i]), argv[i + 1], argv[i + 2]);
    } catch (const std::exception& e) {
        std::cerr << "make_tables: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
