// SPDX-License-Identifier: MIT
// The printer to any stream, escreve_cjt: the bytes of imprime_cjt, its
// result, and what it leaves behind when a write fails.
#include "apoio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace {

// The text of a set's elements in ascending order, one space apart, and a
// newline; "Conjunto vazio.\n" for none.
std::string em_texto(std::vector<int> v)
{
    if (v.empty())
        return "Conjunto vazio.\n";
    std::sort(v.begin(), v.end());
    std::string r;
    for (int x : v)
        r += std::to_string(x) + " ";
    r.back() = '\n';
    return r;
}

// n distinct values spread over the whole range of int, in no order.
std::vector<int> espalhados(int n)
{
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; k++)
        v.push_back(static_cast<int>(static_cast<unsigned>(k) * 2654435761U));
    return v;
}

// The values -n/2 .. n/2 - 1, a dense range, in no order.
std::vector<int> densos(int n)
{
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; k++)
        v.push_back(static_cast<int>((static_cast<long long>(k) * 7919) % n) - n / 2);
    return v;
}

struct caso_escrita : caso_nomeado<caso_escrita> {
    std::vector<int> valores;
};

class Escrita : public testing::TestWithParam<caso_escrita> {};

// escreve_cjt writes what imprime_cjt writes, returns 1 and changes nothing,
// the cursor included.
TEST_P(Escrita, OsBytesDeImprimeCjt)
{
    const caso_escrita &p = GetParam();
    const int max = std::max(21, static_cast<int>(p.valores.size()));
    cjt c = cria_com(max, p.valores);
    ASSERT_EQ(c->card, static_cast<int>(p.valores.size()));
    c->ptr = 1;
    const retrato antes = retrata(c.get());
    const std::string impresso = saida_de([&] { imprime_cjt(c.get()); });
    const escrita e = escrita_de(c.get());
    EXPECT_EQ(e.retorno, 1);
    EXPECT_TRUE(mesmo_texto(e.texto, impresso)) << "against imprime_cjt";
    EXPECT_TRUE(mesmo_texto(e.texto, em_texto(p.valores))) << "against the sorted elements";
    EXPECT_TRUE(mesmo_retrato(retrata(c.get()), antes));
}

INSTANTIATE_TEST_SUITE_P(Casos, Escrita,
                         testing::Values(caso_escrita{{"vazio"}, {}},
                                         caso_escrita{{"um_elemento"}, {-7}},
                                         caso_escrita{{"extremos"}, {INT_MAX, 0, INT_MIN}},
                                         caso_escrita{{"grande_espalhado"}, espalhados(10000)},
                                         caso_escrita{{"grande_denso"}, densos(10000)}),
                         caso_escrita::nome_do_teste);

// A stream whose writes succeed for its first limite bytes: the write that
// crosses the limit takes the bytes before it and reports the rest unwritten
// with ENOSPC, which stdio takes for a failure and does not retry. Every write
// after that one is counted, and takes its bytes.
struct destino {
    std::size_t limite;
    std::string recebido;
    bool falhou = false;
    int escritas_depois = 0;
};

ssize_t escreve_no_destino(void *cookie, const char *bytes, std::size_t n)
{
    auto *d = static_cast<destino *>(cookie);
    if (d->falhou) {
        d->escritas_depois++;
        d->recebido.append(bytes, n);
        return static_cast<ssize_t>(n);
    }
    const std::size_t cabe = std::min(n, d->limite - d->recebido.size());
    d->recebido.append(bytes, cabe);
    if (cabe < n) {
        d->falhou = true;
        errno = ENOSPC;
    }
    return static_cast<ssize_t>(cabe);
}

struct caso_fluxo : caso_nomeado<caso_fluxo> {
    std::vector<int> valores;
    int modo;            // _IONBF, _IOLBF or _IOFBF
    std::size_t tamanho; // the buffer's bytes, for _IOLBF and _IOFBF
};

class FluxoQueFalha : public testing::TestWithParam<caso_fluxo> {};

// At limits from the first byte to the last that the stream must write before
// escreve_cjt returns (a full buffer may hold the last bytes until it is
// flushed), escreve_cjt returns 0, the stream has its error indicator set and
// errno is the write's; the stream got the text up to the limit, and no write
// came after the one that failed. With room for every byte it returns 1, and
// the text arrives once the stream is flushed.
TEST_P(FluxoQueFalha, ZeroENadaDepoisDaFalha)
{
    const caso_fluxo &p = GetParam();
    cjt c = cria_com(static_cast<int>(p.valores.size()) + 1, p.valores);
    const std::string texto = em_texto(p.valores);
    const std::size_t total = texto.size();
    const std::size_t retido = p.modo == _IOFBF ? p.tamanho : 0;
    ASSERT_GT(total, retido + 1);
    const std::size_t ultimo = total - retido - 1;
    for (std::size_t limite : {std::size_t{0}, std::size_t{1}, ultimo / 2, ultimo, total}) {
        SCOPED_TRACE("limit " + std::to_string(limite) + " of " + std::to_string(total) + " bytes");
        destino d{limite, {}};
        FILE *f = fopencookie(&d, "w", {nullptr, escreve_no_destino, nullptr, nullptr});
        ASSERT_NE(f, nullptr);
        std::vector<char> buffer(p.tamanho + 1);
        ASSERT_EQ(setvbuf(f, p.modo == _IONBF ? nullptr : buffer.data(), p.modo, p.tamanho), 0);
        errno = 0;
        const int r = escreve_cjt(f, c.get());
        const int erro = errno;
        const bool indicador = std::ferror(f) != 0;
        const int escritas_depois = d.escritas_depois;
        const std::string recebido = d.recebido;
        if (limite < total) {
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(indicador) << "the stream's error indicator is not set";
            EXPECT_EQ(erro, ENOSPC) << "errno is not the failed write's";
            EXPECT_EQ(escritas_depois, 0) << "written after the failure";
            EXPECT_TRUE(mesmo_texto(recebido, texto.substr(0, limite)));
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_FALSE(indicador);
            EXPECT_EQ(std::fflush(f), 0);
            EXPECT_TRUE(mesmo_texto(d.recebido, texto));
        }
        std::fclose(f);
    }
}

const std::vector<int> alguns = {INT_MAX, -5, 0, INT_MIN, 12};

INSTANTIATE_TEST_SUITE_P(
    Casos, FluxoQueFalha,
    testing::Values(caso_fluxo{{"vazio_sem_buffer"}, {}, _IONBF, 0},
                    caso_fluxo{{"alguns_sem_buffer"}, alguns, _IONBF, 0},
                    caso_fluxo{{"alguns_por_linha"}, alguns, _IOLBF, 8},
                    caso_fluxo{{"alguns_buffer_de_8"}, alguns, _IOFBF, 8},
                    caso_fluxo{{"muitos_sem_buffer"}, espalhados(2000), _IONBF, 0},
                    caso_fluxo{{"muitos_buffer_de_64"}, espalhados(2000), _IOFBF, 64}),
    caso_fluxo::nome_do_teste);

// /dev/full, unbuffered and with the buffer that stdio gives a file: a text
// longer than that buffer fails within escreve_cjt, with ENOSPC.
TEST(FluxoQueFalha, DispositivoCheio)
{
    for (bool sem_buffer : {true, false}) {
        SCOPED_TRACE(sem_buffer ? "unbuffered" : "buffered as stdio buffers a file");
        cjt c = cria_com(10000, sem_buffer ? alguns : espalhados(10000));
        FILE *f = std::fopen("/dev/full", "w");
        ASSERT_NE(f, nullptr);
        if (sem_buffer) {
            ASSERT_EQ(setvbuf(f, nullptr, _IONBF, 0), 0);
        }
        errno = 0;
        EXPECT_EQ(escreve_cjt(f, c.get()), 0);
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_NE(std::ferror(f), 0);
        std::fclose(f);
    }
}

} // namespace
