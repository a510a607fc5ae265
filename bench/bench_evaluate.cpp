/*
 * Times the same expressions through four evaluators: the program's own, the bare library with
 * fresh objects on double and on long double, and the library with a reused parser. Each benchmark
 * hands its evaluator to Run, which picks the text by the benchmark's argument, so results with
 * the same argument differ only by evaluator.
 */
#include "exprtk_floor.h"

#include "calc/evaluator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
std::string LongSum()
{
    std::string sum = "1";
    for (int term = 2; term <= 300; ++term)
        sum += "+" + std::to_string(term);
    return sum;
}

struct Text
{
    const char* label;
    std::string expression;
};

// Typical texts, then two loops: of arithmetic, and of the library's transcendental functions (10^6 passes).
const std::vector<Text>& Expressions()
{
    static const std::vector<Text> texts = {
        {"1+2", "1+2"},
        {"2*pi", "2*pi"},
        {"sum of 300 terms", LongSum()},
        {"ten functions",
         "sqrt(abs(sin(1.2)*cos(0.7))) + log10(1234) + exp(0.5) + max(1, 2, 3) + roundn(pi, 3) + hypot(3, 4)"},
        {"loop of 1e5 additions", "var s := 0; for (var i := 0; i < 100000; i += 1) { s += i * 2 + 1 }; s"},
        {"loop of 1e6 sin, sqrt", "var s := 0; for (var i := 0; i < 1000000; i += 1) { s += sin(i) + sqrt(i) }; s"}};
    return texts;
}

// Taking the evaluator as an auto template argument admits functions that return double as well as
// long double.
template <auto Evaluate>
void Run(benchmark::State& state)
{
    const Text& text = Expressions()[state.range(0)];
    // DoNotOptimize keeps the otherwise unused result, and with it the work, from being optimized
    // away.
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(text.expression));
    state.SetLabel(text.label);
}

long double EvaluateAsTheProgram(const std::string& text)
{
    return EvaluateExpression(text);
}

void Program(benchmark::State& state)
{
    Run<EvaluateAsTheProgram>(state);
}

void FreshObjects(benchmark::State& state)
{
    Run<EvaluateWithFreshObjects<double>>(state);
}

void FreshObjectsLongDouble(benchmark::State& state)
{
    Run<EvaluateWithFreshObjects<long double>>(state);
}

void ReusedParser(benchmark::State& state)
{
    Run<EvaluateWithReusedParser>(state);
}
}

// DenseRange includes both ends, so 0 to 5 are the indexes of the six texts; these ranges must
// change with the list.
BENCHMARK(Program)->DenseRange(0, 5);
BENCHMARK(FreshObjects)->DenseRange(0, 5);
BENCHMARK(FreshObjectsLongDouble)->DenseRange(0, 5);
BENCHMARK(ReusedParser)->DenseRange(0, 5);
