// The terminal's key reader over an endless escape sequence, in reads of
// 1, 64 and 4096 bytes: the time per byte stays the same however long the
// sequence grows (1 and 16 MB), as it does for plain typed text.
#include <benchmark/benchmark.h>

#include <string>

#include "host/frontends/terminal/terminal_input.h"

namespace molven::bench {
namespace {

void readInChunks(benchmark::State& state, const std::string& start, const std::string& filler) {
    const std::size_t total = std::size_t(state.range(0)) << 20;
    const std::size_t chunk = std::size_t(state.range(1));
    std::string piece;
    while (piece.size() < chunk) piece += filler;
    piece.resize(chunk);
    for (auto _ : state) {
        TerminalInputParser parser;
        parser.feed(start);
        std::size_t inputs = 0;
        for (std::size_t fed = 0; fed < total; fed += chunk) {
            parser.feed(piece);
            inputs += parser.take(false).size();
        }
        benchmark::DoNotOptimize(inputs);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(total));
}

void endlessControlSequence(benchmark::State& state) { readInChunks(state, "\x1b[", "1;22;"); }
void endlessKittyReply(benchmark::State& state) { readInChunks(state, "\x1b_G", "i=31,s=1;"); }
void typedText(benchmark::State& state) { readInChunks(state, "", "molven "); }

void sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int megabytes : {1, 16})
        for (const int chunk : {1, 64, 4096}) benchmark->Args({megabytes, chunk});
}

BENCHMARK(endlessControlSequence)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(endlessKittyReply)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(typedText)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molven::bench
