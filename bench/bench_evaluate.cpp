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

const std::vector<std::string>& Expressions()
{
    static const std::vector<std::string> expressions = {
        "1+2", "2*pi", LongSum(),
        "sqrt(abs(sin(1.2)*cos(0.7))) + log10(1234) + exp(0.5) + max(1, 2, 3) + roundn(pi, 3) + hypot(3, 4)"};
    return expressions;
}

template <auto Evaluate>
void Run(benchmark::State& state)
{
    const std::string& text = Expressions()[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(text));
    state.SetLabel(text.size() > 24 ? text.substr(0, 21) + "..." : text);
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
    Run<EvaluateWithFreshObjects>(state);
}

void ReusedParser(benchmark::State& state)
{
    Run<EvaluateWithReusedParser>(state);
}
}

BENCHMARK(Program)->DenseRange(0, 3);
BENCHMARK(FreshObjects)->DenseRange(0, 3);
BENCHMARK(ReusedParser)->DenseRange(0, 3);
