/*
 * Holds the fixed sample buildups the page offers and finds one by its export file name. The
 * vector is built once, on the first call, and lives to the program's end, so the pointers
 * sample_by_file_name hands out stay valid.
 */
#include "SampleBuildups.hpp"

namespace websim {

const std::vector<SampleBuildup>& sample_buildups() {
    static const std::vector<SampleBuildup> samples{
        {"Innenwand Holzständer", "Innenwand.txt",
         "*cDWB* Innenwand\n"
         "/*start\n"
         "KU Innenwand Holzständer 125\n"
         "Gipskarton\tFinish\t0.0125\tGipskartonplatte GKB\n"
         "Holzständer\tStructure\t0.1\tKonstruktionsvollholz 60/100\n"
         "Mineralwolle\tThermal\t0.1\tDämmung WLG 035\n"
         "Gipskarton\tFinish\t0.0125\tGipskartonplatte GKB\n"
         "Herausgeber\tKavrel-Uston\n"
         "Schallschutz\tRw 52 dB\n"},
        {"Steildach Zwischensparren", "Steildach.txt",
         "*cDWB* Steildach\n"
         "/*start\n"
         "KU Steildach Zwischensparren 300\n"
         "Dachziegel\tFinish\t0.03\tTondachziegel\n"
         "Unterdeckbahn\tMembrane Layer\t0.0005\tdiffusionsoffen\n"
         "Sparren\tStructure\t0.22\tNadelholz C24\n"
         "Holzfaser\tThermal\t0.22\tDämmung zwischen den Sparren\n"
         "Dampfbremse\tMembrane Layer\t0.0002\tsd 2 m\n"
         "Herausgeber\tKavrel-Uston\n"
         "U-Wert\t0.18 W/(m²K)\n"},
        {"Gründungsplatte gedämmt", "Gruendungsplatte.txt",
         "*cDWB* Gründungsplatte\n"
         "/*start\n"
         "KU Gründungsplatte 250\n"
         "Estrich\tFinish\t0.06\tZementestrich\n"
         "Trittschalldämmung\tThermal\t0.03\tEPS T\n"
         "Bodenplatte\tStructure\t0.25\tStahlbeton C25/30\n"
         "Perimeterdämmung\tSubstrate\t0.12\tXPS\n"
         "Herausgeber\tKavrel-Uston\n"},
    };
    return samples;
}

const SampleBuildup* sample_by_file_name(const std::string& file_name) {
    for (const auto& sample : sample_buildups()) {
        // Exact, case-sensitive match: Steildach.txt finds the roof, steildach.txt finds nothing.
        if (sample.file_name == file_name) {
            return &sample;
        }
    }
    return nullptr;
}

} // namespace websim
