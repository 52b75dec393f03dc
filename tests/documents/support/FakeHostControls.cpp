#include "FakeHostControls.h"

#include <stdexcept>

namespace documents::test {

std::vector<std::string> FakeMemo::Lines() const {
    std::vector<std::string> linhas;
    std::string::size_type inicio = 0;
    // A final CR LF adds no empty line: "A\r\nB\r\n" gives A and B, then the start, 6, equals the
    // size and the loop ends. Two in a row do give an empty line.
    while (inicio <= text.size() && !text.empty()) {
        const auto fim = text.find("\r\n", inicio);
        if (fim == std::string::npos) {
            if (inicio < text.size()) linhas.push_back(text.substr(inicio));
            break;
        }
        linhas.push_back(text.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

void FakeMemo::SetLines(const std::vector<std::string>& linhas) {
    text.clear();
    for (const std::string& linha : linhas) text += linha + "\r\n";
}

void FakeDataset::Open() {
    active_ = true;
    ++opens;
    First();
}

void FakeDataset::First() {
    position_ = 0;
    eof_ = rows.empty();
}

void FakeDataset::Next() {
    // On the last row the cursor stays and just the end flag is set, so fields read after the end
    // still come from that row.
    if (position_ + 1 < rows.size()) {
        ++position_;
    } else {
        eof_ = true;
    }
}

orvek::HostValue FakeDataset::FieldByName(const std::string& nome) const {
    // Without rows every name gives null, even an unknown one; the missing-field error needs a
    // current row.
    if (rows.empty()) return orvek::HostValue::Null();
    const Row& row = rows.at(position_);
    const auto it = row.find(nome);
    if (it == row.end()) throw std::runtime_error(name_ + ": Field '" + nome + "' not found");
    return it->second;
}

void FakeDataset::Forget(const std::string& campo) {
    for (Row& row : rows) row.erase(campo);
}

// Entries of selected are zero-based row positions: an entry of 2 means First and then two steps.
// An index outside selected throws from at().
void FakeGridSelection::GotoSelected(int indice) {
    dataset->First();
    for (int i = 0; i < selected.at(static_cast<std::size_t>(indice)); ++i) dataset->Next();
}

orvek::HostValue Str(const std::string& text) {
    return orvek::HostValue::Text(text);
}

orvek::HostValue Num(double value) {
    return orvek::HostValue::Number(value);
}

}  // namespace documents::test
