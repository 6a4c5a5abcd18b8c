#include "records/CategoryPictogram.h"

#include <array>
#include <iterator>

namespace {

struct Keyword {
    const char* word;   // UTF-8
    SInt16 code;
};

// Tried in this order: the first keyword found decides.
constexpr Keyword kKeywords[] = {
    {"Salaire", 5}, {"Rémunération", 5}, {"Revenu", 5}, {"Impôt", 31}, {"Impot", 31}, {"Taxe", 31},
    {"Famille", 21}, {"Commun", 21}, {"Adulte", 2}, {"Parent", 2}, {"Bébé", 4}, {"Nourrisson", 4},
    {"Pédiatre", 4}, {"Enfant", 19}, {"Rivezozud", 2}, {"Tennis", 38}, {"Golf", 24}, {"Loisirs", 38},
    {"Sport", 38}, {"Essence", 68}, {"Voiture", 44}, {"Stationnement", 69}, {"Parking", 69}, {"Taxi", 70},
    {"Train", 48}, {"Bateau", 66}, {"Avion", 71}, {"Camping", 50}, {"Vêtements", 43},
    {"Vestimentaire", 43}, {"Habit", 43}, {"Voyage", 42}, {"Vacances", 42}, {"Week-end", 42},
    {"Epargne", 40}, {"Ordinateur", 30}, {"Informatique", 30},
    {"Portable", 27}, {"GSM", 27}, {"Mobile", 27}, {"Téléphone", 37}, {"Telephone", 37}, {"Fixe", 37},
    {"Orange", 37}, {"Jouet", 28}, {"Entretien", 67}, {"Ménage", 67}, {"Déménagement", 62},
    {"Demenagement", 62}, {"Maison", 26}, {"Habitation", 26}, {"Logement", 26}, {"Loyer", 26},
    {"Internet", 72}, {"Free", 72}, {"Wanadoo", 72}, {"Alice", 72}, {"Livre", 25}, {"Disque", 18},
    {"Musique", 55}, {"Peinture", 53}, {"Culture", 25}, {"Culturel", 25}, {"Restaurant", 16},
    {"Hotel", 49}, {"Cadeau", 62}, {"Course", 22}, {"Alimentation", 22}, {"Alimentaire", 22},
    {"Autre dépense", 32}, {"Autres dépenses", 32}, {"Chien", 13}, {"Animal", 13}, {"Animaux", 13},
    {"Jardin", 3}, {"Jardinage", 3}, {"Travaux", 14}, {"Bricolage", 14}, {"Electricité", 56},
    {"EDF", 56}, {"Charges", 56}, {"Chauffage", 20}, {"Énergie", 20}, {"EDF", 20}, {"GDF", 20},
    {"Ecole", 52}, {"École", 52}, {"Scolarité", 52}, {"Hopital", 57}, {"Clinique", 57},
    {"Ophtalmo", 64}, {"Lunette", 64}, {"Lentilles", 64}, {"Medicaments", 51}, {"Médicaments", 51},
    {"Pharmacie", 65}, {"Médecin", 59}, {"Médical", 59}, {"Santé", 59}, {"Interêts", 45},
    {"Dividendes", 45}, {"Frais bancaires", 46}, {"Investissement", 31}, {"Placement", 31},
    {"Bourse", 31}, {"Divers", 32}, {"Autres dépenses", 32}, {"Dépenses courantes", 32},
    {"Emprunt", 5}, {"Remboursement", 5}, {"Prêt", 5},
};
constexpr size_t kKeywordCount = std::size(kKeywords);
static_assert(kKeywordCount == 111);

// The keywords in Mac Roman, made once.
const std::array<PString, kKeywordCount>& MacRomanKeywords()
{
    static const std::array<PString, kKeywordCount> words = [] {
        std::array<PString, kKeywordCount> w;
        for (size_t i = 0; i < kKeywordCount; ++i)
            w[i] = PString::FromUTF8(kKeywords[i].word);
        return w;
    }();
    return words;
}

} // namespace

bool GuessCategoryPictogram(Categorie& category, ConstStr255Param name)
{
    category.pictogram = 0;
    const auto& words = MacRomanKeywords();
    for (size_t i = 0; i < kKeywordCount; ++i)
        if (CPFindString(name, words[i], false) != 0) {
            category.pictogram = kKeywords[i].code;
            return true;
        }
    return false;
}
